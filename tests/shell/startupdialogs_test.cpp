// The data-storage folder dialog and the display advice.
#include "shell/datastorage.h"
#include "shell/frmDataGuides.h"
#include "shell/frmDataStoragePrompt.h"
#include "shell/frmDisplayAdvice.h"
#include "platform/gui/controls.h"
#include "tests/shell/mainwindow_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <functional>

using namespace shelltest;
using platform::gui::twipsRect;

namespace {
// Sends a pointer move with no buttons held, two pixels in from the widget's top-left corner, with
// its screen position mapped from that point. sendEvent delivers it at once, so the widget's hover
// handling has run before the call returns and no event loop is needed.
void moveOver(QWidget *w)
{
    const QPointF at(2, 2);
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}
} // namespace

// ---- data-storage folder dialog -----------------------------------------------------------------

class DataStorageDialogTest : public MainWindowTest {
protected:
    // Every test reaches the form through instance(). After an unload and a flush, the next call
    // gives a form in its design state; the last check of
    // DefaultThatCannotBeMadeShowsQuitAndABrowseStillCloses relies on this.
    frm数据存储提示 &dialog() { return frm数据存储提示::instance(); }
    // Reads the saved user setting rather than gstrDataPath, so a test can tell a folder that was
    // only taken in memory from one that was also stored. The failed-default case depends on this:
    // gstrDataPath changes there, but the setting keeps "/before".
    QString stored() { return core::GetUserSetting(core::ucsDataPath); }
    // Checks the user's own folder under the storage root, then every folder in the layout below
    // it. The path depends on gUserName at the time of the call.
    void expectTreeUnder(const QString &storage)
    {
        const QString base = core::paths::dataStorageUserDir(storage, gUserName);
        EXPECT_TRUE(QFileInfo(base).isDir());
        for (core::paths::DataFolder f : core::paths::dataFolderLayout())
            EXPECT_TRUE(QFileInfo(core::paths::dataFolder(base, f)).isDir());
    }
};

// Texts and window flags are checked on the unshown form. Size and position are checked only after
// Show and processEvents, once the window has been placed. On the 1024×768 screen, centring puts
// it at ((1024-520)/2, (768-280)/2) = (252, 244).
TEST_F(DataStorageDialogTest, DesignTextsAndNoCloseBox)
{
    frm数据存储提示 &d = dialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("设置Kestrune数据存储文件夹"));
    // With no close, minimise or maximise hint, the dialog can only be left through its own
    // buttons; CannotBeLeftWithoutADecision checks that.
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(d.cmdOK->text(), QStringLiteral("&Y.确 定"));
    EXPECT_EQ(d.cmdQuit->text(), QStringLiteral("&Q.退 出"));
    // Quit is hidden in the design and appears only after the default folder could not be made.
    EXPECT_TRUE(d.cmdQuit->isHidden());
    EXPECT_EQ(d.Label1[1]->text(), QStringLiteral("数据存储文件夹将默认设置为：") + defaultFolder());
    EXPECT_EQ(d.imgSet1->size(), QSize(70, 21));
    // imgSet2 lies on top of imgSet1 at the same place and starts hidden. Hovering swaps which of
    // the two shows.
    EXPECT_EQ(d.imgSet2->geometry(), d.imgSet1->geometry());
    EXPECT_TRUE(d.imgSet2->isHidden());
    EXPECT_EQ(d.palette().color(QPalette::Window), QColor(Qt::white));
    d.Show(platform::vbModeless);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.size(), QSize(520, 280));
    EXPECT_EQ(d.pos(), QPoint((1024 - 520) / 2, (768 - 280) / 2)); // centred on the screen
    EXPECT_TRUE(d.cmdOK->isVisible());
    EXPECT_TRUE(d.imgSet1->isVisible());
    saveScreenshot(&d, QStringLiteral("frm数据存储提示"));
}

// The line naming the default folder stays inside the window whatever the home folder: a path
// too long for it is shortened in the middle, and its tip then holds the whole path.
TEST_F(DataStorageDialogTest, TheDefaultFolderLineShowsALongHomeShortenedWithTheWholePathAsItsTip)
{
    // HOME is saved here and put back after the loop, because each case points HOME elsewhere
    // before opening the dialog, and the default folder is taken from it.
    const QByteArray testHome = qgetenv("HOME");
    struct Case {
        QString home;
        bool shortened;
    };
    // The first home fits on the line as it is. The two longer ones, once the prefix and
    // "/Kestrune数据" are added, must be elided.
    const Case cases[] = {{QStringLiteral("/home/owner"), false},
                          {QStringLiteral("/home/a-rather-long-user-name"), true}, // 28 characters
                          {QStringLiteral("/srv/users/department-of-decoration/owner-with-a-long-name"), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.home.toStdString());
        qputenv("HOME", c.home.toLocal8Bit());
        frm数据存储提示 &d = dialog();
        d.Show(platform::vbModeless);
        QCoreApplication::processEvents();
        // Label1[1] has to be the path label that elides its text. If the cast fails, the case
        // stops here.
        auto *line = dynamic_cast<platform::gui::PathLineLabel *>(d.Label1[1]);
        ASSERT_NE(line, nullptr);
        const QString path = c.home + QStringLiteral("/Kestrune数据");
        EXPECT_EQ(line->text(), QStringLiteral("数据存储文件夹将默认设置为：") + path);
        const QString shown = line->shownText();
        // The text actually drawn must fit the label's contents width in the label's own font, and
        // the label must end before the window's last pixel column.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(shown), line->contentsRect().width());
        EXPECT_LT(line->geometry().right(), d.width() - 1);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("数据存储文件夹将默认设置为：")));
        // When the line is shortened, the prefix (checked above) and the folder's last part stay,
        // and the tip holds only the path, without the prefix. A line that fits has no tip at all.
        if (c.shortened) {
            EXPECT_NE(shown, line->text());
            EXPECT_TRUE(shown.endsWith(QStringLiteral("Kestrune数据"))) << shown.toStdString();
            EXPECT_EQ(line->toolTip(), path);
        } else {
            EXPECT_EQ(shown, line->text());
            EXPECT_EQ(line->toolTip(), QString());
        }
        // Unloading and flushing make the next dialog() build a new form, which reads the new
        // HOME.
        frm数据存储提示::unload();
        platform::flushUnloadedForms();
    }
    qputenv("HOME", testHome);
}

// Clicking OK with nothing prepared makes the default folder, stores it both in gstrDataPath and
// in the setting, builds the folder tree, shows no message and unloads the dialog.
TEST_F(DataStorageDialogTest, DefaultFolderIsMadeOneLevelStoredAndTheTreeMadeSilently)
{
    dialog().cmdOK_Click();
    EXPECT_FALSE(frm数据存储提示::exists());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(gstrDataPath, defaultFolder());
    EXPECT_EQ(stored(), defaultFolder());
    expectTreeUnder(defaultFolder());
}

TEST_F(DataStorageDialogTest, AnExistingDefaultFolderIsUsedAsItIs)
{
    // The default folder already exists with a subfolder in it. OK must reuse the folder, keep
    // "keep" and still add the tree.
    folder(QStringLiteral("Kestrune数据/keep"));
    dialog().cmdOK_Click();
    EXPECT_FALSE(frm数据存储提示::exists());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stored(), defaultFolder());
    EXPECT_TRUE(QFileInfo(defaultFolder() + QStringLiteral("/keep")).isDir());
    expectTreeUnder(defaultFolder());
}

// The default folder cannot be made in two ways: its parent is missing because HOME points
// nowhere, or a plain file already sits at its path. In both cases the dialog stays open, shows
// one notice and reveals Quit. A later browse still closes the dialog.
TEST_F(DataStorageDialogTest, DefaultThatCannotBeMadeShowsQuitAndABrowseStillCloses)
{
    const struct {
        const char *what;
        std::function<void(MainWindowTest &)> prepare;
    } cases[] = {
        {"no parent", [](MainWindowTest &) { qputenv("HOME", QByteArray("/nonexistent-kestrune/home")); }},
        {"plain file", [](MainWindowTest &t) { testsupport::writeBytes(t.defaultFolder(), "x"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray savedHome = qgetenv("HOME");
        env().messageBox.shown.clear();
        core::SetUserSetting(core::ucsDataPath, QStringLiteral("/before"));
        c.prepare(*this);
        // Computed after prepare, so in the "no parent" case it follows the changed HOME.
        const QString expectedPath = QDir::homePath() + QStringLiteral("/Kestrune数据");
        frm数据存储提示 &d = dialog();
        d.cmdOK_Click();
        ASSERT_TRUE(frm数据存储提示::exists());
        EXPECT_EQ(messages(), QStringList{QStringLiteral("创建Kestrune数据存储文件夹失败，请您点击“设置”按钮手工设置。")});
        EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
        EXPECT_FALSE(d.cmdQuit->isHidden());
        // On failure gstrDataPath still takes the path that was tried, while the stored setting
        // keeps "/before". Only a folder that was really made is written.
        EXPECT_EQ(gstrDataPath, expectedPath);
        EXPECT_EQ(stored(), QStringLiteral("/before"));
        // HOME is put back before browsing, so folder() makes "picked" under the test's home.
        qputenv("HOME", savedHome);

        const QString chosen = folder(QStringLiteral("picked"));
        // The queued answer is what the next folder picker returns. With nothing queued, the
        // picker counts as cancelled, as the start of BrowsingToAFolder shows.
        env().dialogs.folderAnswers.push_back(chosen);
        d.imgSet2_Click();
        EXPECT_FALSE(frm数据存储提示::exists());
        EXPECT_EQ(stored(), chosen);
        platform::flushUnloadedForms();
        // Removes the plain file left by the "plain file" case, so that it does not stand in the
        // way of later opens.
        QFile::remove(defaultFolder());
    }
    // Each opening starts from the design: Quit hidden again.
    EXPECT_TRUE(dialog().cmdQuit->isHidden());
}

TEST_F(DataStorageDialogTest, BrowsingToAFolder)
{
    frm数据存储提示 &d = dialog();
    // Cancel: nothing changes, nothing is shown, the window stays.
    d.imgSet2_Click();
    // The folder picker is asked exactly once, with this prompt, even when the user cancels.
    EXPECT_EQ(env().dialogs.folderRequests, QStringList{QStringLiteral("请选择Kestrune数据存储文件夹：")});
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(frm数据存储提示::exists());
    EXPECT_EQ(stored(), QString());

    // A missing path and a plain file are refused with the same message.
    for (const QString &bad : {home() + QStringLiteral("/missing"), plainFile(home() + QStringLiteral("/file"))}) {
        // The messages are cleared for each bad answer, so each answer is checked on its own
        // single notice.
        env().messageBox.shown.clear();
        env().dialogs.folderAnswers.push_back(bad);
        d.imgSet2_Click();
        EXPECT_EQ(messages(), QStringList{QStringLiteral("遇到错误！手工设置数据存储文件夹失败。")});
        EXPECT_TRUE(frm数据存储提示::exists());
        EXPECT_EQ(stored(), QString());
        // A refused browse leaves gstrDataPath empty. This differs from the failed default, which
        // still sets it.
        EXPECT_TRUE(gstrDataPath.isEmpty());
    }

    env().messageBox.shown.clear();
    // The chosen name contains a space, so the path reaches the setting and the message exactly as
    // it was picked.
    const QString chosen = folder(QStringLiteral("my data"));
    env().dialogs.folderAnswers.push_back(chosen);
    d.imgSet2_Click();
    // Only a folder picked by hand gets a confirmation with the title "提示". Taking the default
    // folder is silent, as checked above.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("成功设置数据存储文件夹：“") + chosen + QStringLiteral("”。")});
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    EXPECT_FALSE(frm数据存储提示::exists());
    EXPECT_EQ(stored(), chosen);
    EXPECT_EQ(gstrDataPath, chosen);
    expectTreeUnder(chosen);
}

// Quit is shown by hand here and pressed through click(), so the button's own signal runs. It
// records exactly one exit and shows no message.
TEST_F(DataStorageDialogTest, QuitEndsTheProgram)
{
    frm数据存储提示 &d = dialog();
    d.cmdOK->hide();
    d.cmdQuit->show();
    d.cmdQuit->click();
    EXPECT_EQ(env().exit.codes.size(), 1u);
    EXPECT_TRUE(messages().isEmpty());
}

// close() returns false because the close event is refused. Escape is ignored as well. After both,
// the window still exists and is visible, and no exit is recorded.
TEST_F(DataStorageDialogTest, CannotBeLeftWithoutADecision)
{
    frm数据存储提示 &d = dialog();
    d.Show(platform::vbModeless);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.close()); // the window manager's close
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &esc);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frm数据存储提示::exists());
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(env().exit.exited());
}

// The windows without a control box ask the window system for a title bar with nothing in it:
// the caption only (no window menu, no minimise, maximise, close or help box), at a fixed size.
// Qt writes these as the native window's hints (on X11 its motif hints, which then leave out the
// window menu and every title-bar function but moving).
TEST_F(DataStorageDialogTest, WindowsWithoutAControlBoxAskForACaptionOnly)
{
    // Each form has its own static instance() and unload(), so a case carries both as lambdas.
    struct Case {
        const char *name;
        std::function<platform::FormBase &()> open;
        std::function<void()> unload;
    };
    const Case cases[] = {
        {"frm数据存储提示", [] () -> platform::FormBase & { return frm数据存储提示::instance(); }, [] { frm数据存储提示::unload(); }},
        {"frm数据备份", [] () -> platform::FormBase & { return frm数据备份::instance(); }, [] { frm数据备份::unload(); }},
        {"frm数据还原", [] () -> platform::FormBase & { return frm数据还原::instance(); }, [] { frm数据还原::unload(); }},
    };
    // Every hint that would add a title-bar button or menu; none of them may be set.
    const Qt::WindowFlags buttons = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                    Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                                    Qt::WindowContextHelpButtonHint;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::FormBase &w = c.open();
        w.Show(platform::vbModeless);
        QCoreApplication::processEvents();
        // The flags the native window was made with.
        const Qt::WindowFlags flags = w.windowHandle() ? w.windowHandle()->flags() : w.windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        // Without CustomizeWindowHint the window system would add its default buttons.
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_FALSE(flags & Qt::FramelessWindowHint);
        EXPECT_EQ(flags & buttons, Qt::WindowFlags()) << std::hex << int(flags & buttons);
        // A minimum size equal to the maximum size fixes the size, so the window cannot be
        // resized.
        EXPECT_EQ(w.minimumSize(), w.maximumSize());
        EXPECT_EQ(w.size(), w.minimumSize());
        c.unload();
    }
}

// Moving over imgSet1 shows imgSet2, and moving over Image2 brings imgSet1 back. Clicking imgSet2
// opens the folder picker; with no answer queued it is cancelled, so exactly one request is
// recorded.
TEST_F(DataStorageDialogTest, PictureButtonSwapsItsLookUnderThePointer)
{
    frm数据存储提示 &d = dialog();
    d.Show(platform::vbModeless);
    moveOver(d.imgSet1);
    EXPECT_TRUE(d.imgSet1->isHidden());
    EXPECT_FALSE(d.imgSet2->isHidden());
    moveOver(d.Image2);
    EXPECT_FALSE(d.imgSet1->isHidden());
    EXPECT_TRUE(d.imgSet2->isHidden());
    moveOver(d.imgSet1);
    clickOn(d.imgSet2); // cancelled folder dialog
    EXPECT_EQ(env().dialogs.folderRequests.size(), 1);
}

TEST_F(DataStorageDialogTest, OpensByNameThroughTheRegistry)
{
    bool seen = false;
    // Stands in for the user: it checks that the window shown by name is this dialog and that it
    // is modal, then presses OK. Show therefore returns true and the default folder has been
    // taken.
    platform::FormBase::setModalHandler([&](platform::FormBase &w) {
        seen = dynamic_cast<frm数据存储提示 *>(&w) != nullptr && w.isModal();
        static_cast<frm数据存储提示 &>(w).cmdOK_Click();
    });
    EXPECT_TRUE(platform::windows::Show(shell::kDataStorageDialog));
    EXPECT_TRUE(seen);
    EXPECT_EQ(gstrDataPath, defaultFolder());
}

// ---- display advice -----------------------------------------------------------------------------

class DisplayAdviceTest : public MainWindowTest {
protected:
    frm显示设置提示 &advice() { return frm显示设置提示::instance(); }
    // The notice shown on every way out of the advice except Continue: two sentences joined by
    // "\r\r".
    QString endMessage() const
    {
        return QStringLiteral("请您按说明把屏幕显示设置成与Kestrune软件相兼容的选项后") + QStringLiteral("\r\r") +
               QStringLiteral("再重新运行本软件。");
    }
};

// At the default scale of 1.0, picTxt is 27000 twips tall inside a picBox of 8280 twips. The
// scrollbar runs from 0 to 1250 in steps of 200.
TEST_F(DisplayAdviceTest, DesignAt96Dpi)
{
    frm显示设置提示 &a = advice();
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Kestrune —— 屏幕分辨率的放大或缩小文本的兼容性设置说明"));
    EXPECT_TRUE(a.windowFlags() & Qt::WindowCloseButtonHint);
    ASSERT_EQ(a.labText.size(), 13u);
    EXPECT_EQ(a.labText[8]->text(), QStringLiteral("XP系统请按以下说明进行设置："));
    EXPECT_EQ(platform::gui::twipsRect(a.picBox).height(), 8280);
    EXPECT_EQ(platform::gui::twipsRect(a.picTxt).height(), 27000);
    EXPECT_EQ(a.vscTxt->minimum(), 0);
    EXPECT_EQ(a.vscTxt->maximum(), 1250);
    EXPECT_EQ(a.vscTxt->singleStep(), 200);
    EXPECT_EQ(a.vscTxt->pageStep(), 200);
    EXPECT_TRUE(a.picToTop->isHidden());
    EXPECT_DOUBLE_EQ(gdblScaleX, 1.0);
    a.Show(platform::vbModeless);
    QCoreApplication::processEvents();
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(a.size(), QSize(760, 648));
    // Centred on the 1024×768 screen: ((1024-760)/2, (768-648)/2) = (132, 60).
    EXPECT_EQ(a.pos(), QPoint((1024 - 760) / 2, (768 - 648) / 2));
    EXPECT_TRUE(a.cmdContinue->isVisible());
    EXPECT_TRUE(a.cmdEnd->isVisible());
    saveScreenshot(&a, QStringLiteral("frm显示设置提示"));
}

// Scaling with 0.8 across and 0.5 down: left 1000×0.8 = 800, top 2000×0.5 = 1000. Labels and
// images only move, keep their 300×400 size, and only labels lose a font point. Picture boxes,
// buttons and shapes also resize, to 300×0.8 = 240 by 400×0.5 = 200. The kind is matched
// case-insensitively and only as a whole name, so "box" and "vscrollbar" stay as they are.
TEST_F(DisplayAdviceTest, ScalingRuleByKind)
{
    const QRectF r(1000, 2000, 300, 400);
    const struct {
        const char *kind;
        QRectF rect;
        int font;
    } cases[] = {
        {"label", QRectF(800, 1000, 300, 400), -1},
        {"Label", QRectF(800, 1000, 300, 400), -1},
        {"image", QRectF(800, 1000, 300, 400), 0},
        {"picturebox", QRectF(800, 1000, 240, 200), 0},
        {"commandbutton", QRectF(800, 1000, 240, 200), 0},
        {"shape", QRectF(800, 1000, 240, 200), 0},
        {"vscrollbar", r, 0},
        {"box", r, 0}, // a part of a listed name is no match
    };
    for (const auto &c : cases) {
        const shell::ScaledControl s = frm显示设置提示::scaleControl(QString::fromLatin1(c.kind), r, 0.8, 0.5);
        EXPECT_EQ(s.rect, c.rect) << c.kind;
        EXPECT_EQ(s.fontDelta, c.font) << c.kind;
    }
}

// The design rectangles and the label's point size are taken at scale 1.0. Continue then unloads
// the form without a word, and the form is rebuilt with 12 twips per pixel across only. That gives
// 0.8 across while the scale down stays 1.0.
TEST_F(DisplayAdviceTest, At120DpiTheLayoutScalesByType)
{
    const QRectF label = platform::gui::twipsRect(advice().labText[4]);
    const QRectF image = platform::gui::twipsRect(advice().Image1);
    const QRectF button = platform::gui::twipsRect(advice().cmdEnd);
    const QRectF bar = platform::gui::twipsRect(advice().vscTxt);
    const QRectF own = platform::gui::twipsRect(&advice());
    const double points = advice().labText[4]->font().pointSizeF();
    advice().cmdContinue_Click();
    platform::flushUnloadedForms();

    env().screen.values.twipsPerPixelX = 12; // one direction suffices
    frm显示设置提示 &a = advice();
    EXPECT_DOUBLE_EQ(gdblScaleX, 0.8);
    EXPECT_DOUBLE_EQ(gdblScaleY, 1.0);
    EXPECT_EQ(platform::gui::twipsRect(&a).size(), QSizeF(own.width() * 0.8, own.height()));
    EXPECT_EQ(platform::gui::twipsRect(a.labText[4]), QRectF(label.left() * 0.8, label.top(), label.width(), label.height()));
    EXPECT_DOUBLE_EQ(a.labText[4]->font().pointSizeF(), points - 1);
    EXPECT_EQ(platform::gui::twipsRect(a.Image1), QRectF(image.left() * 0.8, image.top(), image.width(), image.height()));
    EXPECT_EQ(platform::gui::twipsRect(a.cmdEnd), QRectF(button.left() * 0.8, button.top(), button.width() * 0.8, button.height()));
    EXPECT_EQ(platform::gui::twipsRect(a.vscTxt), QRectF(bar.left() * 0.8, bar.top(), bar.width() * 0.8, bar.height()));
    // The scrolled text stays at its container's origin; it is not moved by the scaling.
    EXPECT_EQ(platform::gui::twipsRect(a.picTxt).topLeft(), QPointF(0, 0));
    a.Show(platform::vbModeless);
    QCoreApplication::processEvents();
    saveScreenshot(&a, QStringLiteral("frm显示设置提示-120dpi"));
}

// The scrollbar value maps directly to picTxt's negative top. picToTop appears at 200, one step,
// and not at 199. A value of 5000 is clamped to 1250, and one step up gives 1050. Clicking
// picToTop scrolls back to 0 and hides it again.
TEST_F(DisplayAdviceTest, ScrollingAndBackToTop)
{
    frm显示设置提示 &a = advice();
    a.vscTxt->setValue(199);
    EXPECT_TRUE(a.picToTop->isHidden());
    EXPECT_EQ(a.picTxt->y(), -199);
    a.vscTxt->setValue(200);
    EXPECT_FALSE(a.picToTop->isHidden());
    EXPECT_EQ(a.picTxt->y(), -200);
    a.vscTxt->setValue(5000);
    EXPECT_EQ(a.vscTxt->value(), 1250);
    EXPECT_EQ(a.picTxt->y(), -1250);
    a.vscTxt->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(a.vscTxt->value(), 1050);
    a.picToTop->onClick();
    EXPECT_EQ(a.vscTxt->value(), 0);
    EXPECT_EQ(a.picTxt->y(), 0);
    EXPECT_TRUE(a.picToTop->isHidden());
}

// The message list and the exit codes build up across the first two exits, so the End button is
// checked as the second message and the second exit. After clearing, Continue must add neither.
TEST_F(DisplayAdviceTest, EveryWayOutButContinueEndsTheProgram)
{
    // The title bar's close button.
    frm显示设置提示 &a = advice();
    a.Show(platform::vbModeless);
    a.close();
    EXPECT_EQ(messages(), QStringList{endMessage()});
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
    EXPECT_EQ(env().exit.codes.size(), 1u);
    // The form closed here is flushed, so that advice() next builds a new form for the End button.
    platform::flushUnloadedForms();

    // The End button.
    advice().cmdEnd->onClick();
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1], endMessage());
    EXPECT_EQ(env().exit.codes.size(), 2u);

    // Continue goes on, silently.
    env().messageBox.shown.clear();
    advice().cmdContinue->onClick();
    EXPECT_FALSE(frm显示设置提示::exists());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(env().exit.codes.size(), 2u);
}
