/*
 * Browser window for the user's website. The constructor lays out an address row with a read-only
 * address box, a tip, a refresh button and a system-browser button, with the browser and the
 * progress and status bars below. Form_Load opens siteAddress and starts a single-shot timer that
 * refreshes the page once and may show the refresh notice. Each resize takes its positions from
 * siteWindowLayout, a pure function of the outer size in twips. Requests for new windows are
 * always cancelled.
 */
#include "shell/frmIE2.h"

#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/settings.h"
#include "platform/gui/browser.h"
#include "platform/gui/statusbar.h"
#include "shell/browserwindow.h"
#include "shell/frmRefreashInfo.h"
#include "platform/gui/layout.h"

#include <QPainter>
#include <QProgressBar>

using namespace shell;

namespace shell {

// Everything is derived from the outer size. For example, W = 15480, H = 10000, progressHeight =
// 240 and tipWidth = 4500 give a URL width of 14625, a browser of 15420 x 8995, a progress top of
// 9190, refresh at 12420, view at 13200 and the tip at 7890.
SiteWindowLayout siteWindowLayout(int W, int H, int progressHeight, int tipWidth)
{
    SiteWindowLayout l;
    l.urlWidth = W - 855;
    l.browserWidth = W - 60;
    // Windows narrower than 15480 twips get a browser 240 twips shorter.
    l.browserHeight = W >= 15480 ? H - 1005 : H - 1245;
    l.progressTop = H - progressHeight - 570;
    l.refreshLeft = W - 3060;
    l.viewLeft = W - 2280;
    // The tip ends 30 twips to the left of the refresh button.
    l.tipLeft = l.refreshLeft - tipWidth - 30;
    return l;
}

} // namespace shell

namespace {

constexpr int kBarTop = 60;      // the address row
constexpr int kBrowserTop = 480; // the page below it

// A flat button picture with its caption.
QPixmap buttonPicture(const QString &caption, int widthTwips)
{
    // The width is converted from twips to pixels, and the height is always 22 pixels.
    QPixmap p(widthTwips / platform::twipsPerPixel, 22);
    p.fill(QColor(232, 238, 248));
    QPainter g(&p);
    g.setPen(QColor(120, 140, 180));
    // The rectangle is shrunk by one pixel so that the right and bottom border lines fall inside
    // the pixmap.
    g.drawRect(p.rect().adjusted(0, 0, -1, -1));
    g.setPen(QColor(30, 50, 90));
    g.drawText(p.rect(), Qt::AlignCenter, caption);
    return p;
}

} // namespace

frmIE2::frmIE2()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    const int W = browserdesign::clientWidth;
    platform::setTwipsGeometry(this, 0, 0, W, browserdesign::clientHeight);

    Label1 = platform::gui::placeLabel(this, QStringLiteral("地址(&D)"), QRectF(60, kBarTop + 60, 720, 255));
    // Uses the same offsets as siteWindowLayout at the design width, so the first resize does not
    // make the controls jump.
    txtURL = platform::gui::placeControl(new QLineEdit(this), platform::gui::kind::textBox, QRectF(780, kBarTop, W - 855, 330));
    txtURL->setReadOnly(true);
    txtTX = platform::gui::placeControl(new QLineEdit(QStringLiteral("若无法查看到刚才所修改的效果，请点击“刷新”->"), this),
                         platform::gui::kind::textBox, QRectF(W - 3060 - 4500 - 30, kBarTop, 4500, 330));
    txtTX->setReadOnly(true);
    txtTX->setFrame(false);
    cmdRefresh = platform::gui::placeControl(new PictureButton(this), platform::gui::kind::image, QRectF(W - 3060, kBarTop, 720, 330));
    cmdRefresh->setPicture(buttonPicture(QStringLiteral("刷新"), 720));
    cmdRefresh->onClick = [this] { cmdRefresh_Click(); };
    cmdViewWithIE = platform::gui::placeControl(new PictureButton(this), platform::gui::kind::image, QRectF(W - 2280, kBarTop, 2160, 330));
    cmdViewWithIE->setPicture(buttonPicture(QStringLiteral("在系统浏览器中查看"), 2160));
    cmdViewWithIE->onClick = [this] { cmdViewWithIE_Click(); };

    webIE = new platform::WebBrowser(this);
    // The starting height matches siteWindowLayout's case for narrow windows.
    platform::setTwipsGeometry(webIE, 0, kBrowserTop, W - 60, browserdesign::clientHeight - 1245);
    proIE = createBrowserProgressBar(this);
    staIE = createBrowserStatusBar(this);

    // Single shot, 100 ms, started at the end of Form_Load.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    QObject::connect(webIE, &platform::WebBrowser::progressChange, this,
                     [this](int progress, int progressMax) { webIE_ProgressChange(progress, progressMax); });
    QObject::connect(webIE, &platform::WebBrowser::newWindow, this,
                     [this](const QUrl &url, bool &cancel) { webIE_NewWindow2(url, cancel); });
}

QString frmIE2::siteAddress() { return QStringLiteral("http://www.") + gstrUserInfo(0, 12) + gstrDomain; }

void frmIE2::Form_Load()
{
    placeBrowserWindow(*this);
    const QString address = siteAddress();
    setWindowTitle(address);
    txtURL->setText(QStringLiteral("   ") + address);
    webIE->setSilent(true);
    webIE->navigate(address);
    Timer1->start();
}

void frmIE2::Form_Resize()
{
    // A minimized window keeps its layout, so the controls are not squeezed to sizes near or below
    // zero.
    if (isMinimized())
        return;
    using platform::tw;
    using platform::twipsPerPixel;
    // siteWindowLayout works in outer twips, so the pixel sizes are multiplied by twipsPerPixel
    // and the results are turned back into pixels with tw. std::max keeps widths and heights at 0
    // or above when the window is very small.
    const QSize outer = frameGeometry().size();
    const SiteWindowLayout l = siteWindowLayout(outer.width() * twipsPerPixel, outer.height() * twipsPerPixel,
                                                proIE->height() * twipsPerPixel, txtTX->width() * twipsPerPixel);
    txtURL->resize(std::max(0, tw(l.urlWidth)), txtURL->height());
    webIE->resize(std::max(0, tw(l.browserWidth)), std::max(0, tw(l.browserHeight)));
    proIE->move(proIE->x(), tw(l.progressTop));
    cmdRefresh->move(tw(l.refreshLeft), cmdRefresh->y());
    cmdViewWithIE->move(tw(l.viewLeft), cmdViewWithIE->y());
    txtTX->move(tw(l.tipLeft), txtTX->y());
}

void frmIE2::resizeEvent(QResizeEvent *event)
{
    platform::Form<frmIE2>::resizeEvent(event);
    Form_Resize();
}

void frmIE2::Timer1_Timer()
{
    // Runs once; a failure of the refresh or the tip is skipped.
    Timer1->stop();
    try {
        webIE->execCommand(QStringLiteral("Refresh"));
    } catch (...) {
    }
    try {
        // The notice appears only while the user setting is empty.
        if (core::GetUserSetting(core::ucsNoRefreshNotice).isEmpty())
            frmRefreashInfo::instance().Show(platform::vbModal);
    } catch (...) {
    }
}

void frmIE2::cmdRefresh_Click() { webIE->execCommand(QStringLiteral("Refresh")); }

void frmIE2::cmdViewWithIE_Click()
{
    // This window closes before the address opens in the system's browser.
    Unload();
    core::OpenWebPage(siteAddress());
}

void frmIE2::webIE_ProgressChange(qint32 Progress, qint32 ProgressMax)
{
    showBrowserProgress(proIE, staIE, Progress, ProgressMax, QStringLiteral("完成"));
}

// Every new window a page asks for is cancelled.
void frmIE2::webIE_NewWindow2(const QUrl &, bool &Cancel) { Cancel = true; }
