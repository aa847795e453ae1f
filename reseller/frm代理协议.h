#pragma once
// The agent agreement: downloaded from the agent host once the window shows, checked for the
// agreement's marker and shown; ticking the agreement box allows the application, which
// replaces this window.
#include "platform/gui/form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
namespace platform::gui {
class PictureBox;
} // namespace platform::gui

namespace platform {
class WebBrowser;
}
namespace shell {
}

class frm代理协议 : public platform::Form<frm代理协议> {
public:
    frm代理协议();

    void Form_Load() override;
    void Timer1_Timer();
    void webXY_DocumentComplete();
    void cheOK_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    platform::WebBrowser *webXY;
    platform::gui::PictureBox *picNetToService;
    QLabel *labStatus;
    platform::gui::PictureBox *pic;
    QCheckBox *cheOK;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QTimer *Timer1;

private:
    // Closes the window after telling that the agreement could not be had.
    void fail();
    bool m_downloaded = false;
};
