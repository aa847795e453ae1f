/*
 * Runs the picture preview window: a silent browser control fills the window above a bottom strip
 * that holds the close button and a note, and Form_Resize lays these out again in twips on every
 * resize. writePage replaces the preview page file for an address, and Form_Unload deletes that
 * file again. An application-wide event filter, installed in the constructor and removed at
 * unload, catches the space key for this window and its children and closes the window through
 * Form_KeyDown.
 */
#include "picture_space/frmViewPic.h"

#include "core/fileio.h"
#include "core/paths.h"
#include "picture_space/spacelogic.h"
#include "platform/gbk.h"
#include "platform/gui/browser.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Window and button sizes in twips, the units Form_Resize also works in.
constexpr int kClientWidth = 13725;
constexpr int kClientHeight = 9915;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;

} // namespace

frmViewPic::frmViewPic()
{
    setWindowTitle(picture_space::previewCaption());
    resize(platform::tw(kClientWidth), platform::tw(kClientHeight));

    webViewPic = new platform::WebBrowser(this);
    webViewPic->setSilent(true);

    cmdClose = new QPushButton(QStringLiteral("&C.关 闭"), this);
    cmdClose->resize(platform::tw(kButtonWidth), platform::tw(kButtonHeight));
    QObject::connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    Label1 = new QLabel(QStringLiteral("注：按空格键也可关闭此窗口。"), this);
    labPicURL = new QLabel(QStringLiteral("http://"), this);
    labPicURL->hide();

    // Key presses reach the window before its controls, the browser's included.
    qApp->installEventFilter(this);
    Form_Resize();
    centreOnScreen();
}

// One fixed page in the application's data folder: writePage replaces it and Form_Unload deletes
// it.
QString frmViewPic::pagePath() { return core::paths::app(QStringLiteral("\\data\\VievPhoto.html")); }

void frmViewPic::writePage(const QString &address)
{
    try {
        const QString path = pagePath();
        // The old page is removed before the atomic write, so a page from an earlier preview is
        // not left in place if the write succeeds.
        if (QFile::exists(path))
            QFile::remove(path);
        core::fileio::writeFileAtomic(path, platform::gbk::encode(picture_space::previewPageText(address)));
    } catch (...) {
        // The window opens all the same and shows whatever the navigation reaches.
    }
}

void frmViewPic::cmdClose_Click()
{
    // Loading is stopped and the browser is sent to an empty address before the unload, so nothing
    // keeps loading into a closing window.
    webViewPic->stop();
    webViewPic->navigate(QString());
    Unload();
}

void frmViewPic::Form_KeyDown(int keyCode, int shift)
{
    Q_UNUSED(shift);
    // 32 is the code eventFilter passes for Qt::Key_Space; other keys do nothing.
    if (keyCode == 32)
        Unload();
}

void frmViewPic::Form_Resize()
{
    // In twips, as the layout is given.
    const int browserWidth = width() * platform::twipsPerPixel - 100;
    // The bottom 930 twips are kept for the strip: a window 9915 twips high gives a browser about
    // 8985 high, with the button at 9035 and the note at 9105.
    const int browserHeight = height() * platform::twipsPerPixel - 930;
    platform::setTwipsGeometry(webViewPic, 0, 0, browserWidth, browserHeight);
    platform::setTwipsGeometry(cmdClose, browserWidth - kButtonWidth - 200, browserHeight + 50, kButtonWidth,
                               kButtonHeight);
    platform::setTwipsGeometry(Label1, 200, browserHeight + 120, 6000, 300);
}

void frmViewPic::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel);
    // The filter sits on the whole application, so it has to come off here or it would keep seeing
    // every key press after the window is gone.
    qApp->removeEventFilter(this);
    const QString path = pagePath();
    if (QFile::exists(path))
        QFile::remove(path);
}

bool frmViewPic::eventFilter(QObject *watched, QEvent *event)
{
    // Once unloading has begun, key presses are no longer turned into another Unload.
    if (event->type() == QEvent::KeyPress && !isUnloading()) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Only presses aimed at this window or one of its children count; the space key in other
        // windows passes through.
        if (w && (w == this || isAncestorOf(w))) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Space) {
                Form_KeyDown(32, 0);
                // Consuming the event keeps the browser control from ever seeing the space key.
                return true;
            }
        }
    }
    return platform::Form<frmViewPic>::eventFilter(watched, event);
}

void frmViewPic::resizeEvent(QResizeEvent *event)
{
    platform::Form<frmViewPic>::resizeEvent(event);
    Form_Resize();
}
