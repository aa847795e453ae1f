#pragma once
// Password recovery: the maker's recovery page in a browser control, its load progress in a bar
// and a status bar, and the way back.
#include "platform/gui/browser.h"
#include "platform/gui/form.h"

#include <QPushButton>

class QProgressBar;
namespace platform {
class StatusBar;
}

class frmGetBackPsw : public platform::Form<frmGetBackPsw> {
public:
    frmGetBackPsw();
    void Form_Load() override;
    void webIE_ProgressChange(qint32 Progress, qint32 ProgressMax);
    void cmdBack_Click();

    // The address of the recovery page.
    static QString recoveryPageUrl();

    platform::WebBrowser *webIE;
    QProgressBar *proIE;
    platform::StatusBar *staIE;
    QPushButton *cmdBack;
};
