#pragma once
// The data-storage folder dialog frm数据存储提示: makes sure the logged-in user has a data-storage folder. It
// offers the default folder or a folder chosen in the folder dialog, and no way out without a
// folder but ending the program: it has no close box, and Escape and the window manager's
// close are refused. Opened modally by name (shell::kDataStorageDialog); its openers go on with
// gstrDataPath afterwards.
#include "platform/gui/form.h"
#include "platform/gui/controls.h"
#include "shell/picturebutton.h"

#include <QLabel>
#include <QPushButton>
#include <vector>

class frm数据存储提示 : public platform::Form<frm数据存储提示> {
public:
    frm数据存储提示();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    void cmdOK_Click();
    void imgSet2_Click();
    void cmdQuit_Click();
    // The folder dialog; "" when cancelled or no folder was chosen.
    QString BrowseForDataFolder();

    // The look of the picture button.
    void imgSet1_MouseMove();
    void Image2_MouseMove();

    QPushButton *cmdOK;
    QPushButton *cmdQuit;
    shell::HoverArea *Image2;
    shell::PictureButton *imgSet1;
    shell::PictureButton *imgSet2;
    platform::gui::ImageBox *Image1;
    platform::gui::ImageBox *Image3;
    std::vector<QLabel *> Label1;
    QLabel *Label2;
};
