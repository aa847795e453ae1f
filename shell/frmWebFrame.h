#pragma once
// The in-program browser window for the address in gstrWebFrameURL, with a close button. Pages
// may not open new windows.
#include "platform/gui/form.h"

class QProgressBar;
class QPushButton;
class QUrl;
namespace platform {
class StatusBar;
class WebBrowser;
} // namespace platform

class frmWebFrame : public platform::Form<frmWebFrame> {
public:
    frmWebFrame();

    void Form_Load() override;
    void Form_Resize();
    void web_ProgressChange(qint32 Progress, qint32 ProgressMax);
    void web_NewWindow2(const QUrl &url, bool &Cancel);
    void cmdClose_Click();

    platform::WebBrowser *web;
    QProgressBar *proIE;
    platform::StatusBar *staIE;
    QPushButton *cmdClose;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
};
