#pragma once
// The agent application: the member's shop, contacts and introduction are sent to the agent
// service; an application sent earlier is shown with its status in the information panel.
#include "platform/gui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform::gui {
class PictureBox;
} // namespace platform::gui

namespace blocks {
class TextArea;
}
namespace shell {
}
namespace reseller {
struct ApplicationView;
}

class frm代理申请 : public platform::Form<frm代理申请> {
public:
    frm代理申请();

    void Form_Load() override;
    void cmdOK_Click();
    void cmdSHZT_Click();
    void cmdCloseAgentInfo_Click();
    void cmdQuit_Click();

    QLineEdit *txtUserName;
    QLineEdit *txtTBShopURL;
    QLineEdit *txtPPShopURL;
    QLineEdit *txtWW;
    QLineEdit *txtQQ;
    blocks::TextArea *txtShowURL;
    QLineEdit *txtEmail;
    blocks::TextArea *txtAboutMe;
    QPushButton *cmdOK;
    QPushButton *cmdSHZT;
    QPushButton *cmdQuit;

    platform::gui::PictureBox *picAgentInfo;
    QLabel *labInfo;
    QLabel *labAbout;
    QLineEdit *txtTBShopURL1;
    QLineEdit *txtWW1;
    blocks::TextArea *txtShowURL1;
    QLineEdit *txtQQ1;
    QLineEdit *txtEmail1;
    blocks::TextArea *txtAboutMe1;
    QPushButton *cmdCloseAgentInfo;

private:
    void showApplication(const reseller::ApplicationView &view);
};
