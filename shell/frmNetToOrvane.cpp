/*
 * Shows a splash picture and a progress bar driven by a 100 ms timer that Form_Load starts. Each
 * tick passes the stored counter and the bar's value and maximum to splashTick, which returns the
 * next counter, the next bar value and whether to finish. On finishing, the timer stops, the bar
 * is filled, the form unloads and the login window opens modeless. Form_Load also rescales the
 * window when the screen's twips per pixel differ from the platform default.
 */
#include "shell/frmNetToOrvane.h"

#include "core/globals.h"
#include "shell/artwork.h"
#include "shell/display.h"
#include "shell/frmLogin.h"
#include "shell/startup.h"

using namespace shell;

frmNetToOrvane::frmNetToOrvane()
{
    setWindowTitle(QStringLiteral("连接Kestrune网络"));
    platform::gui::setTwipsRect(this, QRectF(0, 0, 6300, 3900));
    setFixedSize(size());

    Picture1 = new platform::gui::PictureBox(this);
    platform::gui::setControlKind(Picture1, platform::gui::kind::pictureBox);
    platform::gui::setTwipsRect(Picture1, QRectF(0, 0, 6300, 2880));
    Picture1->setBackground(artwork::paintSplash);

    Label1 = new QLabel(QStringLiteral("正在准备连接到Kestrune网络服务器，请您稍候..."), this);
    platform::gui::setControlKind(Label1, platform::gui::kind::label);
    platform::gui::setTwipsRect(Label1, QRectF(300, 3000, 5700, 255));

    pbarNet = new platform::gui::ProgressBar(this);
    platform::gui::setControlKind(pbarNet, platform::gui::kind::progressBar);
    platform::gui::setTwipsRect(pbarNet, QRectF(300, 3360, 5700, 240));
    // The bar's range is 0 to 300; splashTick receives this maximum on every tick.
    pbarNet->setRange(0, 300);
    pbarNet->setValue(0);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmNetToOrvane::Form_Load()
{
    Timer1->start();
    const platform::ScreenMetrics m = platform::screen().metrics();
    // Scaling is done only when either axis differs from the default; the global scale values are
    // left untouched otherwise.
    if (m.twipsPerPixelX != platform::twipsPerPixel || m.twipsPerPixelY != platform::twipsPerPixel) {
        const DisplayValues v = displayValuesFor(m);
        gdblScaleX = v.scaleX;
        gdblScaleY = v.scaleY;
        scaleWindow(this, scaleSplashControl, gdblScaleX, gdblScaleY);
    }
    centreOnScreen();
}

void frmNetToOrvane::Timer1_Timer()
{
    const SplashTick t = splashTick(m_ticks, int(pbarNet->Value()), int(pbarNet->Max()));
    // The counter is stored before the done check, so it holds the final count even on the last
    // tick.
    m_ticks = t.counter;
    if (t.done) {
        // The timer stops before Unload, so no further tick can reach a form that is going away.
        Timer1->stop();
        pbarNet->setValue(pbarNet->Max());
        Unload();
        frmLogin::instance().Show(platform::vbModeless);
        return;
    }
    pbarNet->setValue(t.value);
}
