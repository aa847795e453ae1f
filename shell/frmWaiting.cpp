/*
 * Runs the busy window: a timer-driven block animation and an advert page far taller than its
 * frame, shown one pane at a time. Form_Load takes the advert index from a stored setting, or
 * draws one at random. It then jumps the page to that pane, loads the page for the index and date,
 * and stores the next index. Each timer tick advances the animation, and every 75 ticks the advert
 * moves to the next pane. The arrow buttons move it by hand, and OK and Cancel stop the timer and
 * hide the window.
 */
#include "shell/frmWaiting.h"

#include "core/globals.h"
#include "core/settings.h"
#include "core/utilities.h"
#include "platform/services.h"
#include "shell/hosts.h"
#include "platform/gui/layout.h"

#include <QPainter>
#include <QRegularExpression>

using namespace shell;

namespace shell::waiting {

int advertIndex(const QString &stored, const std::function<int()> &randomPage)
{
    // Accepts one to four digits with an optional minus sign, so stored text such as "12a" or
    // "99999" falls back to a random page.
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,4}$"));
    if (stored.isEmpty() || stored == QLatin1String("0") || !whole.match(stored).hasMatch())
        return randomPage();
    return stored.toInt();
}

// Counts up and wraps after 5: 3 gives "4", and 5 gives "1".
QString nextAdvertIndex(int n) { return n + 1 > 5 ? QStringLiteral("1") : QString::number(n + 1); }

int movedTop(int top, int delta)
{
    const int moved = top + delta;
    // Example: -9210 moved by -3060 gives -12270, which is kept. -15330 gives -18390, which is
    // below -16000, so the page returns to -30.
    return moved < kLowestTop ? kFirstTop : moved;
}

int weekOfYear(const QDate &date)
{
    const QDate first(date.year(), 1, 1);
    const int lead = first.dayOfWeek() - 1; // days of week 1 before 1 January (Monday = 1)
    // If 1 January is a Thursday, lead is 3, so the fifth day of the year gives (4 + 3) / 7 + 1 =
    // 2.
    return (date.dayOfYear() - 1 + lead) / 7 + 1;
}

QString advertUrl(int n, const QDate &today)
{
    // The week number follows the two-digit year with no padding, and a negative index asks for
    // page 0.
    return QStringLiteral("http://") + QString::fromUtf16(kAdvertHost) + gstrDomain + QStringLiteral("/ad/kr/") +
           today.toString(QStringLiteral("yy")) + QString::number(weekOfYear(today)) + QStringLiteral("/loginad_") +
           (n < 0 ? QStringLiteral("0") : QString::number(n)) + QStringLiteral(".html?k1=v1.0&k2=") + gUserName +
           QStringLiteral("&k3=") + gstrServerName;
}

} // namespace shell::waiting

namespace {

QPushButton *button(QWidget *parent, const QString &text, const QRectF &twips)
{
    auto *b = new QPushButton(text, parent);
    // Not auto-default, so focusing the button does not make it the dialog's default for Enter.
    b->setAutoDefault(false);
    return platform::gui::placeControl(b, platform::gui::kind::commandButton, twips);
}

// Frame i (0-based) of the progress animation: a bar of blocks with a bright run moving along.
QPixmap animationFrame(int i)
{
    QPixmap p(280, 13);
    p.fill(QColor(236, 240, 248));
    QPainter g(&p);
    for (int b = 0; b < 14; ++b) {
        // The bright run starts at block i*14/11 and wraps past the end. Frame 5 starts at 70/11 =
        // 6 and lights blocks 6 to 8; frame 10 starts at 12 and lights 12, 13 and 0.
        const int distance = (b - i * 14 / waiting::kFrames + 14) % 14;
        const QColor c = distance < 3 ? QColor(40, 110, 210) : QColor(180, 196, 222);
        g.fillRect(b * 20 + 1, 1, 18, 11, c);
    }
    return p;
}

// The arrow of an advert pane button.
QPixmap arrow(bool up)
{
    QPixmap p(20, 20);
    p.fill(QColor(225, 232, 245));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(60, 90, 150));
    g.setPen(Qt::NoPen);
    const QPolygonF tri = up ? QPolygonF({QPointF(10, 5), QPointF(16, 14), QPointF(4, 14)})
                             : QPolygonF({QPointF(4, 6), QPointF(16, 6), QPointF(10, 15)});
    g.drawPolygon(tri);
    return p;
}

} // namespace

frmWaiting::frmWaiting()
{
    setWindowTitle(QStringLiteral("正在处理，请您稍候......"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    platform::gui::setTwipsRect(this, QRectF(0, 0, 8520, 5055));
    setFixedSize(size());

    picAD = platform::gui::placeControl(new platform::gui::PictureBox(this), platform::gui::kind::pictureBox, QRectF(0, 0, 8520, 3150));
    // The browser is a child of the picture box, which clips it to a 3150-twip window. setAdTop
    // slides the 19000-twip page behind that frame.
    webAD = platform::gui::placeControl(new platform::WebBrowser(picAD), platform::gui::kind::webBrowser, QRectF(-30, -30, 9075, 19000));
    webAD->setSilent(true);

    picADUp = platform::gui::placeControl(new PictureButton(this), platform::gui::kind::image, QRectF(7740, 3270, 300, 300));
    picADUp->setPicture(arrow(true));
    picADUp->setToolTip(QStringLiteral("上一页"));
    picADUp->onClick = [this] { picADUp_Click(); };
    picADDown = platform::gui::placeControl(new PictureButton(this), platform::gui::kind::image, QRectF(8100, 3270, 300, 300));
    picADDown->setPicture(arrow(false));
    picADDown->setToolTip(QStringLiteral("下一页"));
    picADDown->onClick = [this] { picADDown_Click(); };

    Label1 = platform::gui::placeLabel(this, QStringLiteral("正在处理，请您稍候……"), QRectF(240, 3330, 5000, 255));
    for (int i = 0; i < waiting::kFrames; ++i)
        Imglis.push_back(animationFrame(i));
    imgWaiting = platform::gui::placeControl(new platform::gui::ImageBox(this), platform::gui::kind::image, QRectF(240, 3720, 4200, 195));
    imgWaiting->setPicture(Imglis.front());

    cmdOK = button(this, QStringLiteral("&Y.确 定"), QRectF(5040, 4440, 1560, 420));
    cmdCancel = button(this, QStringLiteral("&C.取 消"), QRectF(6780, 4440, 1560, 420));
    QObject::connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    Timer1 = new QTimer(this);
    // At 200 ms per tick, the 11 frames take 2.2 s and 75 ticks hold each pane for 15 s. The timer
    // is not started here.
    Timer1->setInterval(200);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmWaiting::setAdTop(int top)
{
    m_adTop = top;
    QRectF r = platform::gui::twipsRect(webAD);
    r.moveTop(top);
    platform::gui::setTwipsRect(webAD, r);
}

void frmWaiting::Form_Load()
{
    centreOnScreen();
    const int n = waiting::advertIndex(core::GetGlobalSetting(core::gcsWaitAdvert),
                                       [] { return core::GetRandomNumber(5, 1); });
    // Moves down n panes from the current top: n = 3 from -30 gives -9210. A stored 9999 goes
    // below -16000 and lands on the first pane.
    setAdTop(waiting::movedTop(m_adTop, -n * waiting::kPaneStep));
    webAD->navigate(waiting::advertUrl(n, platform::clock().now().date()));
    core::SetGlobalSetting(core::gcsWaitAdvert, waiting::nextAdvertIndex(n));
}

void frmWaiting::Timer1_Timer()
{
    // Cycles from 1 to 11. The 0 left at start or by cmdOK_Click makes the next tick show frame 1.
    m_frame = m_frame >= waiting::kFrames ? 1 : m_frame + 1;
    imgWaiting->setPicture(Imglis[m_frame - 1]);
    if (++m_adTicks >= waiting::kTicksPerPane) {
        m_adTicks = 0;
        setAdTop(waiting::movedTop(m_adTop, -waiting::kPaneStep));
    }
}

void frmWaiting::picADUp_Click()
{
    // Each arrow resets the tick count, so the next automatic move waits a full 75 ticks.
    m_adTicks = 0;
    // Moving up stops at the first pane instead of wrapping, unlike the down arrow and the timer.
    setAdTop(std::min(m_adTop + waiting::kPaneStep, waiting::kFirstTop));
}

void frmWaiting::picADDown_Click()
{
    m_adTicks = 0;
    setAdTop(waiting::movedTop(m_adTop, -waiting::kPaneStep));
}

void frmWaiting::cmdOK_Click()
{
    Timer1->stop();
    // With the frame at 0, a restarted timer begins at frame 1. The window is only hidden, so its
    // state stays as it is.
    m_frame = 0;
    cmdOK->hide();
    imgWaiting->setPicture(Imglis.front());
    hide();
}

void frmWaiting::cmdCancel_Click()
{
    cmdCancel->hide();
    cmdOK_Click();
}
