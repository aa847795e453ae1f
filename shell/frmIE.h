#pragma once
// The in-program browser window for the address or local page in gstrPagePara(0). Pages may open
// new windows.
#include "platform/gui/form.h"

class QProgressBar;
namespace platform {
class StatusBar;
class WebBrowser;
} // namespace platform

class frmIE : public platform::Form<frmIE> {
public:
    frmIE();

    void Form_Load() override;
    void Form_Resize();
    void webIE_ProgressChange(qint32 Progress, qint32 ProgressMax);

    platform::WebBrowser *webIE;
    QProgressBar *proIE;
    platform::StatusBar *staIE;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
