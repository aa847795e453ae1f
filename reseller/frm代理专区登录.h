#pragma once
// The door of the reseller zone: a member logs in with an agent number and password, or opens the
// agreement to apply. A successful login closes it and opens the agent platform beside the main
// window.
#include "platform/gui/form.h"

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform::gui {
class ClickLabel;
class PictureBox;
} // namespace platform::gui

namespace platform {
class WebBrowser;
}
class frm代理专区登录 : public platform::Form<frm代理专区登录> {
public:
    frm代理专区登录();

    void Form_Load() override;
    void cmdLogin_Click();
    void cmdAgent_Click();
    void cmdQuit_Click();
    void labForgetPSW_Click();
    void txtDLSN_GotFocus();
    void txtTest_GotFocus();

    QLineEdit *txtUserName;
    QLineEdit *txtDLSN;
    QLineEdit *txtPsw;
    QLineEdit *txtTest;
    QPushButton *cmdLogin;
    QPushButton *cmdAgent;
    QPushButton *cmdQuit;
    platform::gui::ClickLabel *labForgetPSW;
    std::vector<QLabel *> Label8;
    QLabel *labUCS;
    platform::gui::PictureBox *picNetToService;
    QLabel *labStatus;
    platform::gui::PictureBox *picLogin;
    platform::WebBrowser *webLogin;
    QGroupBox *Frame1;
    QGroupBox *Frame2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
