#pragma once
// The main window, opened by a successful login. Its load places it, sets its caption and the
// picture space's manage mode, and closes the login window. The launchers, information pages
// and start-up checks come with the main window's own work.
#include "platform/gui/form.h"

class frmMain : public platform::Form<frmMain> {
public:
    frmMain();
    void Form_Load() override;

    // The caption: the product name and version, then the welcome of the user.
    static QString captionText();
};
