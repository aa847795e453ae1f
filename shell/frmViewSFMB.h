#pragma once
// A browser window for the address in gstrWebFrameURL, without a close button; its progress bar
// and status panels keep their design state. Nothing in the program opens it.
#include "platform/gui/form.h"

class QProgressBar;
namespace platform {
class StatusBar;
class WebBrowser;
} // namespace platform

class frmViewSFMB : public platform::Form<frmViewSFMB> {
public:
    frmViewSFMB();

    void Form_Load() override;
    void Form_Resize();

    platform::WebBrowser *web;
    QProgressBar *proIE;
    platform::StatusBar *staIE;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
