/*
 * Holds the shared logic of the in-program browser windows, worked out in twips.
 * buildBrowserWindow creates the browser, progress bar and status bar at the design size, and
 * placeBrowserWindow sizes or maximises the window. On each resize, layOutBrowserWindow converts
 * the frame size to twips, asks browserLayout where each control goes and moves the controls.
 * Progress events pass through showBrowserProgress. The arithmetic stays in the pure functions
 * browserProgress and browserLayout.
 */
#include "shell/browserwindow.h"

#include "core/globals.h"
#include "core/vb.h"
#include "platform/gui/browser.h"
#include "platform/gui/form.h"
#include "platform/gui/statusbar.h"

#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace shell {

BrowserProgress browserProgress(qint32 progress, qint32 progressMax, int barMax, const QString &doneText)
{
    BrowserProgress r;
    // Zero progress, progress at or past the maximum, and negative progress all count as "not
    // loading". The test also keeps a progressMax of 0 out of the division.
    if (progress > 0 && progress < progressMax) {
        // Example: barMax 100 and progress 30 of 120 give a bar value of 25 and 25 percent. An
        // exact half rounds to even, so 100 * 1 / 8 = 12.5 gives 12.
        r.barValue = int(vb::RoundHalfEven(double(barMax) * progress / progressMax));
        const qint32 percent = vb::CLng(double(progress) / progressMax * 100);
        r.panel1 = QStringLiteral("已完成：") + vb::CStr(qint64(percent)) + QStringLiteral("%");
        r.panel2 = QStringLiteral("正在读取网络页面，请您稍候...");
    } else {
        r.barValue = 0;
        r.panel1 = doneText;
        r.panel2 = QString();
    }
    return r;
}

BrowserLayout browserLayout(int W, int H, int statusBarHeight, int browserTop, int progressGap, int closeWidth)
{
    BrowserLayout l;
    l.browserWidth = W - 70;
    // At the design size 15360 x 10680 with a 315-twip status bar, the browser is 15290 x 9880
    // twips.
    l.browserHeight = H - statusBarHeight - 485;
    l.progressTop = browserTop + l.browserHeight + progressGap;
    l.panel2Width = W - 120;
    // The close button sits 530 twips above the progress bar's top, and its right edge is 450
    // twips in from the window's right edge.
    l.closeTop = l.progressTop - 530;
    l.closeLeft = W - closeWidth - 450;
    return l;
}

QProgressBar *createBrowserProgressBar(QWidget *window)
{
    auto *bar = new QProgressBar(window);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    // This uses the same formula as browserLayout with browserTop 0 and a gap of 60: 10680 - 315 -
    // 485 + 60 = 9940 twips. A layout with that gap therefore leaves the bar where it is.
    const int top = browserdesign::clientHeight - browserdesign::statusBarHeight - 485 + 60;
    platform::setTwipsGeometry(bar, browserdesign::progressLeft, top, browserdesign::progressWidth,
                               browserdesign::progressHeight);
    return bar;
}

platform::StatusBar *createBrowserStatusBar(QWidget *window)
{
    return new platform::StatusBar(window, browserdesign::statusBarHeight,
                                   {browserdesign::panel1Width, browserdesign::clientWidth - 120});
}

BrowserWindowParts buildBrowserWindow(QWidget *window, const QString &caption, bool withMinMax)
{
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (withMinMax)
        flags |= Qt::WindowMinMaxButtonsHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(caption);
    platform::setTwipsGeometry(window, 0, 0, browserdesign::clientWidth, browserdesign::clientHeight);
    BrowserWindowParts parts;
    parts.web = new platform::WebBrowser(window);
    platform::setTwipsGeometry(parts.web, 0, 0, browserdesign::clientWidth - 70,
                               browserdesign::clientHeight - browserdesign::statusBarHeight - 485);
    parts.progress = createBrowserProgressBar(window);
    parts.status = createBrowserStatusBar(window);
    return parts;
}

void placeBrowserWindow(platform::FormBase &window)
{
    // On a small screen the window is maximised and the design size is never applied.
    if (gblnSmallScreen) {
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        return;
    }
    window.resize(platform::tw(browserdesign::clientWidth), platform::tw(browserdesign::clientHeight));
    window.centreAboveMiddle();
}

void showBrowserProgress(QProgressBar *bar, platform::StatusBar *status, qint32 progress, qint32 progressMax,
                         const QString &doneText)
{
    const BrowserProgress p = browserProgress(progress, progressMax, bar->maximum(), doneText);
    bar->setValue(p.barValue);
    status->setPanelText(1, p.panel1);
    status->setPanelText(2, p.panel2);
}

void layOutBrowserWindow(platform::FormBase &window, platform::WebBrowser *web, QProgressBar *bar,
                         platform::StatusBar *status, int progressGap, QPushButton *closeButton)
{
    if (window.isMinimized())
        return;
    using platform::tw;
    using platform::twipsPerPixel;
    // The outer size: the window with its frame.
    const QSize outer = window.frameGeometry().size();
    // Pixel sizes are multiplied by twipsPerPixel so that browserLayout works in twips; tw turns
    // its results back into pixels.
    const BrowserLayout l = browserLayout(outer.width() * twipsPerPixel, outer.height() * twipsPerPixel,
                                          status->height() * twipsPerPixel, web->y() * twipsPerPixel, progressGap,
                                          closeButton ? closeButton->width() * twipsPerPixel : 0);
    // A window smaller than the fixed margins gives negative sizes, which are clamped to 0.
    web->resize(std::max(0, tw(l.browserWidth)), std::max(0, tw(l.browserHeight)));
    // Only the bar's top follows the layout; its left stays where createBrowserProgressBar put it.
    bar->move(bar->x(), tw(l.progressTop));
    status->setPanelWidthTwips(2, l.panel2Width);
    // Without a close button, its width counts as 0 and nothing else is moved.
    if (closeButton)
        closeButton->move(tw(l.closeLeft), tw(l.closeTop));
}

} // namespace shell
