#pragma once
// What the in-program browser windows share: their placement, their layout on resize and the
// texts of their progress bar and status panels.
#include <QString>

class QProgressBar;
class QPushButton;
class QWidget;

namespace platform {
class FormBase;
class StatusBar;
class WebBrowser;
} // namespace platform

namespace shell {

// What a progress event of the browser control puts into the progress bar and status panels.
struct BrowserProgress {
    int barValue = 0;
    QString panel1;
    QString panel2;
    bool operator==(const BrowserProgress &) const = default;
};
// progress, progressMax: the control's values (-1 or progress == progressMax when loading has
// ended); barMax: the progress bar's maximum; doneText: panel 1 once loading has ended.
BrowserProgress browserProgress(qint32 progress, qint32 progressMax, int barMax, const QString &doneText);

// Where the controls go for a window whose outer size is W x H twips.
struct BrowserLayout {
    int browserWidth = 0;
    int browserHeight = 0;
    int progressTop = 0;
    int panel2Width = 0;
    int closeTop = 0;  // the close button, for windows that have one
    int closeLeft = 0;
    bool operator==(const BrowserLayout &) const = default;
};
// progressGap: from the browser's bottom to the progress bar's top.
BrowserLayout browserLayout(int W, int H, int statusBarHeight, int browserTop, int progressGap, int closeWidth);

// Design sizes shared by the browser windows, in twips.
namespace browserdesign {
inline constexpr int clientWidth = 15360;  // 1024 pixels
inline constexpr int clientHeight = 10680; // 712 pixels
inline constexpr int statusBarHeight = 315;
inline constexpr int panel1Width = 1500;
inline constexpr int progressLeft = 11760;
inline constexpr int progressWidth = 3360;
inline constexpr int progressHeight = 210;
} // namespace browserdesign

// Controls every browser window has.
QProgressBar *createBrowserProgressBar(QWidget *window);
platform::StatusBar *createBrowserStatusBar(QWidget *window);

// The body of a browser window: its caption, the design size, the browser control at the top
// left, the progress bar and the status bar. withMinMax adds the minimise and maximise boxes.
struct BrowserWindowParts {
    platform::WebBrowser *web = nullptr;
    QProgressBar *progress = nullptr;
    platform::StatusBar *status = nullptr;
};
BrowserWindowParts buildBrowserWindow(QWidget *window, const QString &caption, bool withMinMax);

// Maximised on a small screen, else at the design size, centred horizontally and 225 twips above
// the vertical centre.
void placeBrowserWindow(platform::FormBase &window);
void showBrowserProgress(QProgressBar *bar, platform::StatusBar *status, qint32 progress, qint32 progressMax,
                         const QString &doneText);
// Lays the controls out for the window's present size; nothing happens while it is minimised.
void layOutBrowserWindow(platform::FormBase &window, platform::WebBrowser *web, QProgressBar *bar,
                         platform::StatusBar *status, int progressGap, QPushButton *closeButton = nullptr);

} // namespace shell
