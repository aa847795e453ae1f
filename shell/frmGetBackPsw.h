#pragma once
// Password recovery: the maker's recovery page in a browser control, and the way back.
#include "platform/gui/browser.h"
#include "platform/gui/form.h"

#include <QPushButton>

class frmGetBackPsw : public platform::Form<frmGetBackPsw> {
public:
    frmGetBackPsw();
    void Form_Load() override;
    void cmdBack_Click();

    // The address of the recovery page.
    static QString recoveryPageUrl();

    platform::WebBrowser *webIE;
    QPushButton *cmdBack;
};
