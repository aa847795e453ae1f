#include "platform/gui/controls.h"
#include "platform/gui/form.h"
#include "platform/gui/real_services.h"
#include "platform/gui/windowstack.h"
#include "platform/testing/fakes.h"
#include "tests/support/modalchain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

int g_loads = 0;
int g_unloads = 0;
bool g_refuseClose = false;

class frmSample : public Form<frmSample> {
public:
    frmSample()
    {
        labState = new QLabel(this);
        setTwipsGeometry(this, 0, 0, 4500, 3000);
    }
    void Form_Load() override
    {
        ++g_loads;
        labState->setText(QStringLiteral("loaded"));
    }
    void Form_QueryUnload(int &cancel, int mode) override
    {
        if (g_refuseClose && mode == vbFormControlMenu)
            cancel = 1;
    }
    void Form_Unload(int &) override { ++g_unloads; }
    QLabel *labState;
};

// A window of a chain: its first button opens the next window modally, its second closes it.
template <int N>
class frmLink : public Form<frmLink<N>> {
public:
    frmLink()
    {
        this->setWindowTitle(QStringLiteral("link %1").arg(N));
        setTwipsGeometry(this, 0, 0, 4500, 3000);
        cmdNext = new QPushButton(QStringLiteral("next"), this);
        cmdNext->setGeometry(10, 10, 80, 30);
        cmdClose = new QPushButton(QStringLiteral("close"), this);
        cmdClose->setGeometry(10, 60, 80, 30);
        QObject::connect(cmdNext, &QPushButton::clicked, this, [] {
            if constexpr (N < 3)
                frmLink<N + 1>::instance().Show(vbModal);
        });
        QObject::connect(cmdClose, &QPushButton::clicked, this, [this] { this->Unload(); });
    }
    QPushButton *cmdNext;
    QPushButton *cmdClose;
};

} // namespace

class FormTest : public ::testing::Test {
protected:
    void SetUp() override { g_loads = g_unloads = 0; g_refuseClose = false; }
    void TearDown() override
    {
        frmSample::unload();
        FormBase::setModalHandler({});
        flushUnloadedForms();
    }
    fakes::FakeEnvironment env;
};

TEST_F(FormTest, InstanceLoadsOnceAndUnloadGivesAFreshOne)
{
    EXPECT_FALSE(frmSample::exists());
    frmSample &a = frmSample::instance();
    EXPECT_EQ(a.labState->text(), QStringLiteral("loaded"));
    EXPECT_FALSE(a.isVisible()); // reading a control creates the window hidden
    EXPECT_EQ(&frmSample::instance(), &a);
    EXPECT_EQ(g_loads, 1);
    a.Show();
    EXPECT_TRUE(a.isVisible());
    frmSample::unload();
    EXPECT_FALSE(frmSample::exists());
    EXPECT_EQ(g_unloads, 1);
    flushUnloadedForms();
    frmSample &b = frmSample::instance();
    EXPECT_EQ(g_loads, 2);
    EXPECT_EQ(b.width(), 300);
}

TEST_F(FormTest, ModalShowReturnsWhenTheWindowUnloads)
{
    // The real modal loop: unload from inside it.
    QTimer::singleShot(0, [] {
        EXPECT_TRUE(frmSample::instance().isShownModally());
        frmSample::unload();
    });
    frmSample::instance().Show(vbModal);
    EXPECT_FALSE(frmSample::exists());

    // The test handler in place of the loop.
    int handled = 0;
    FormBase::setModalHandler([&](FormBase &f) {
        ++handled;
        EXPECT_TRUE(f.isVisible());
        f.Hide();
    });
    frmSample::instance().Show(vbModal);
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(frmSample::exists()); // hidden, not unloaded
}

TEST_F(FormTest, AWindowDeletedWhileShownModallyIsNotTouchedAfterwards)
{
    // Unloaded and deleted inside the modal loop (its deferred deletion ran there), then again
    // in place of the loop: Show returns without using the deleted window.
    QTimer::singleShot(0, [] {
        frmSample::unload();
        flushUnloadedForms();
    });
    frmSample::instance().Show(vbModal);
    EXPECT_FALSE(frmSample::exists());

    FormBase::setModalHandler([](FormBase &) {
        frmSample::unload();
        flushUnloadedForms();
    });
    frmSample::instance().Show(vbModal);
    EXPECT_FALSE(frmSample::exists());
    EXPECT_EQ(loadedFormCount(), 0);
}

TEST_F(FormTest, CloseBoxGoesThroughTheUnloadHandlers)
{
    frmSample::instance().Show();
    g_refuseClose = true;
    frmSample::instance().close();
    EXPECT_TRUE(frmSample::exists());
    g_refuseClose = false;
    frmSample::instance().close();
    EXPECT_FALSE(frmSample::exists());
}

TEST_F(FormTest, PlacementFollowsTheScreen)
{
    env.screen.values.widthPx = 1000;
    env.screen.values.heightPx = 800;
    frmSample &f = frmSample::instance();
    f.centreOnScreen();
    EXPECT_EQ(f.pos(), QPoint(350, 300));
    f.centreAboveMiddle();
    EXPECT_EQ(f.pos(), QPoint(350, 285));
}

TEST_F(FormTest, TheLastUnloadedWindowEndsTheProgramUnlessAnotherOpens)
{
    int ended = 0;
    setLastFormUnloadedHandler([&] { ++ended; });
    const int before = loadedFormCount();

    // A window that closes itself: once the loop turns with nothing loaded, the program ends.
    frmSample::instance().Show();
    EXPECT_EQ(loadedFormCount(), before + 1);
    QCloseEvent close; // the close box
    QApplication::sendEvent(&frmSample::instance(), &close);
    EXPECT_EQ(loadedFormCount(), before);
    EXPECT_EQ(ended, 0); // decided from the event loop, not inside the unload
    QApplication::processEvents();
    EXPECT_EQ(ended, before == 0 ? 1 : 0);

    // A window that opens the next one right after it unloads itself keeps the program.
    ended = 0;
    frmSample::instance();
    frmSample::unload();
    frmSample::instance(); // the next window, loaded before the loop turns
    QApplication::processEvents();
    EXPECT_EQ(ended, 0);
    setLastFormUnloadedHandler({});
}

TEST_F(FormTest, EachWindowOfAModalChainIsOnTopAndTakesInputThroughTheRealLoop)
{
    // Each window's native window is made anew while it is shown (as a browser view appearing in
    // it makes it): it stays the window on top, and the one beneath is on top again once it closes.
    using testsupport::clickThroughWindow;
    testsupport::ModalChain chain;
    chain.then<frmLink<1>>(QStringLiteral("first"), [](auto &w) { clickThroughWindow(w.cmdNext); })
        .then<frmLink<2>>(QStringLiteral("second"), [](auto &w) { clickThroughWindow(w.cmdNext); })
        .then<frmLink<3>>(QStringLiteral("third"), [](auto &w) { clickThroughWindow(w.cmdClose); })
        .then<frmLink<2>>(QStringLiteral("second again"), [](auto &w) { clickThroughWindow(w.cmdClose); })
        .then<frmLink<1>>(QStringLiteral("first again"), [](auto &w) { clickThroughWindow(w.cmdClose); });
    EXPECT_TRUE(chain.run([] { frmLink<1>::instance().Show(vbModal); }, 60000));
    EXPECT_FALSE(frmLink<1>::exists());
    EXPECT_FALSE(frmLink<2>::exists());
    EXPECT_FALSE(frmLink<3>::exists());
}

// A window shown modally is held above the window it blocks (the window manager keeps it there):
// the active window beneath the first, the modal window beneath the next one, also after each
// native window is made anew; shown modelessly, a window is held above none.
TEST_F(FormTest, AModalWindowIsHeldAboveTheWindowItBlocks)
{
    using testsupport::clickThroughWindow;
    frmSample &base = frmSample::instance();
    base.Show();
    QApplication::setActiveWindow(&base);
    ASSERT_EQ(QApplication::activeWindow(), &base);
    QWidget *first = nullptr, *beneathFirst = nullptr, *beneathSecond = nullptr;
    testsupport::ModalChain chain;
    chain.then<frmLink<1>>(QStringLiteral("first"), [&](auto &w) {
             first = &w;
             beneathFirst = platform::gui::windowBeneath(w);
             clickThroughWindow(w.cmdNext);
         })
        .then<frmLink<2>>(QStringLiteral("second"), [&](auto &w) {
            beneathSecond = platform::gui::windowBeneath(w);
            clickThroughWindow(w.cmdClose);
        })
        .then<frmLink<1>>(QStringLiteral("first again"), [](auto &w) { clickThroughWindow(w.cmdClose); });
    EXPECT_TRUE(chain.run([] { frmLink<1>::instance().Show(vbModal); }, 60000));
    EXPECT_EQ(beneathFirst, &base);
    EXPECT_EQ(beneathSecond, first);
    EXPECT_EQ(platform::gui::windowBeneath(base), nullptr);
}

// A message box is held above the window it blocks as the program's modal windows are: above
// the window shown modally beneath it, through the real modal loops.
TEST_F(FormTest, AMessageBoxIsHeldAboveTheWindowItBlocks)
{
    using testsupport::clickThroughWindow;
    const platform::Services fakes = platform::services();
    platform::gui::installRealServices();
    platform::Services mixed = fakes;
    mixed.messageBox = platform::services().messageBox;
    platform::install(mixed);

    QWidget *first = nullptr, *beneathBox = nullptr;
    int answer = 0;
    // The box, once it is up, is answered through the window system.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->button(QMessageBox::Ok))
            return;
        poll.stop();
        beneathBox = platform::gui::windowBeneath(*box);
        clickThroughWindow(box->button(QMessageBox::Ok));
    });
    testsupport::ModalChain chain;
    chain.then<frmLink<1>>(QStringLiteral("first"), [&](auto &w) {
        first = &w;
        poll.start(20);
        answer = platform::MsgBox(QStringLiteral("已复制到剪贴板"), vbInformation, QStringLiteral("提示"));
        clickThroughWindow(w.cmdClose);
    });
    EXPECT_TRUE(chain.run([] { frmLink<1>::instance().Show(vbModal); }, 60000));
    platform::install(fakes);
    EXPECT_EQ(answer, vbOK);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(beneathBox, first);
}

// A rectangle's solid border is drawn on all four sides also where the screen scales by a
// fraction (120 DPI as 1.25 device pixels a pixel) and the rectangle starts between device pixels.
TEST(ShapeBoxTest, ASolidBorderKeepsItsTopLineAtAFractionalScale)
{
    platform::gui::ShapeBox box;
    box.setBorderColor(Qt::red);
    box.resize(40, 20);
    for (int offset : {0, 15}) {
        SCOPED_TRACE(offset);
        QImage image(100, 100, QImage::Format_RGB32);
        image.setDevicePixelRatio(1.25);
        image.fill(Qt::white);
        box.render(&image, QPoint(0, offset));
        const auto redRow = [&](int from, int to) {
            for (int y = from; y <= to; ++y)
                if (image.pixelColor(25, y) == QColor(Qt::red))
                    return true;
            return false;
        };
        const int top = int(offset * 1.25);
        EXPECT_TRUE(redRow(top - 1, top + 1)) << "top line";
        EXPECT_TRUE(redRow(top + 22, top + 26)) << "bottom line";
    }
}
