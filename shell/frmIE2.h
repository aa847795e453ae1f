#pragma once
// The browser window of the user's hosted website: its address, a refresh button (the page is
// also refreshed once shortly after it opens) and a button that opens the site in the system's
// browser. Pages may not open new windows. Nothing in the program opens it.
#include "platform/gui/form.h"
#include "shell/picturebutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

class QProgressBar;
class QUrl;
namespace platform {
class StatusBar;
class WebBrowser;
} // namespace platform

namespace shell {
// Where frmIE2's controls go for an outer size of W x H twips.
struct SiteWindowLayout {
    int urlWidth = 0;
    int browserWidth = 0;
    int browserHeight = 0;
    int progressTop = 0;
    int refreshLeft = 0;
    int viewLeft = 0;
    int tipLeft = 0;
    bool operator==(const SiteWindowLayout &) const = default;
};
SiteWindowLayout siteWindowLayout(int W, int H, int progressHeight, int tipWidth);
} // namespace shell

class frmIE2 : public platform::Form<frmIE2> {
public:
    frmIE2();

    // "http://www." + the account's website label + gstrDomain
    static QString siteAddress();

    void Form_Load() override;
    void Form_Resize();
    void Timer1_Timer();
    void cmdRefresh_Click();
    void cmdViewWithIE_Click();
    void webIE_ProgressChange(qint32 Progress, qint32 ProgressMax);
    void webIE_NewWindow2(const QUrl &url, bool &Cancel);

    QLabel *Label1;
    QLineEdit *txtURL;
    QLineEdit *txtTX;
    shell::PictureButton *cmdRefresh;
    shell::PictureButton *cmdViewWithIE;
    platform::WebBrowser *webIE;
    QProgressBar *proIE;
    platform::StatusBar *staIE;
    QTimer *Timer1;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
