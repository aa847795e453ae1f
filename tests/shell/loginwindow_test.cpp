// The login window: layout, loading progress, adverts, display values and the saved logins.
#include "shell/frmLogin.h"

#include "core/globals.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "shell/display.h"
#include "shell/loginlist.h"
#include "tests/shell/shell_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QKeyEvent>
#include <QMouseEvent>

#include <map>

using namespace shelltest;
using testsupport::show;
using platform::gui::twipsRect;

namespace {

void pressKey(QWidget *w, int key)
{
    // sendEvent delivers the press and release synchronously to this widget, so the effect can be
    // checked on the next line.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void click(QWidget *w)
{
    // The click lands at the widget's centre. The release carries no held buttons, matching a real
    // press-and-release pair.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class LoginWindowTest : public ShellTest {
protected:
    frmLogin &load() { return frmLogin::instance(); }
    // Runs the loading progress to its end.
    void finishLoading(frmLogin &w)
    {
        // Calls the timer handler directly instead of waiting on the timer, stopping once the
        // handler stops the timer. The 19 ticks that loading needs stay well inside the cap of
        // 100.
        for (int i = 0; i < 100 && w.Timer1->isActive(); ++i)
            w.Timer1_Timer();
    }
    QString advertOf(const QString &page) { return "http://ad" + gstrDomain + "/shop5/loginad_" + page + ".html?k1=5.3"; }
    // Saves a login list: users with their machine codes and digests, newest first.
    void saveList(const QList<QStringList> &entries)
    {
        // Five columns and one extra row give the list its trailing empty row. value(f) fills any
        // field an entry omits with an empty string.
        StrArray t = StrArray::table(entries.size() + 1, 5);
        for (qsizetype r = 0; r < entries.size(); ++r)
            for (int f = 0; f < 4; ++f)
                t(r, f) = entries[r].value(f);
        // Written under the same "LoginList" name that the window's reader uses.
        core::WriteTableFile(t, core::paths::savedLoginsFile(), "LoginList");
    }
    // The machine code that a saved digest must match before it fills the password.
    QString here() { return shell::loginlist::thisMachineCode(); }
};

} // namespace

TEST_F(LoginWindowTest, LoadsWithControlsHiddenUntilTheBarIsFull)
{
    frmLogin &w = load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("请您登录 Kestrune 5.3"));
    EXPECT_EQ(w.labVer->text(), QStringLiteral("版本：5.3"));
    EXPECT_EQ(w.lab[0]->text(), QStringLiteral("用户名"));
    EXPECT_EQ(w.lab[1]->text(), QStringLiteral("密  码"));
    EXPECT_EQ(w.cmdLogin->text(), QStringLiteral("&L.登 录"));
    EXPECT_EQ(w.cmdEnd->text(), QStringLiteral("&Q.退 出"));
    EXPECT_EQ(w.txtPassword->maxLength(), 16);
    EXPECT_EQ(w.txtPassword->echoMode(), QLineEdit::Password);
    w.txtPassword->setText("ab1");
    // Password echo shows one asterisk per character. The box is cleared afterwards so the text
    // does not carry into the later checks.
    EXPECT_EQ(w.txtPassword->displayText(), "***"); // one asterisk for every character
    w.txtPassword->clear();
    EXPECT_EQ(w.Timer1->interval(), 300);
    EXPECT_TRUE(w.Timer1->isActive());
    // Loading starts at 10 of 300 with ticks every 300 ms, matching the rule traced in the
    // loading-tick test.
    EXPECT_EQ(w.proLogin->Value(), 10);
    EXPECT_EQ(w.proLogin->Max(), 300);
    EXPECT_TRUE(messages().isEmpty()) << show(messages().join("|"));
    w.Show();
    saveShot(&w, "login-loading");

    // For the first 18 ticks the login panel stays disabled, the buttons and the save box stay
    // hidden, and the loading info stays shown. The 19th tick stops the timer and swaps them over.
    for (int tick = 1; tick <= 18; ++tick) {
        w.Timer1_Timer();
        EXPECT_FALSE(w.picLogin->isEnabled()) << tick;
        EXPECT_FALSE(w.cmdLogin->isVisible()) << tick;
        EXPECT_FALSE(w.cmdEnd->isVisible()) << tick;
        EXPECT_FALSE(w.cheSavePsw->isVisible()) << tick;
        EXPECT_TRUE(w.picLoadInfo->isVisible()) << tick;
    }
    w.Timer1_Timer();
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.proLogin->Value(), 300);
    EXPECT_TRUE(w.picLogin->isEnabled());
    EXPECT_FALSE(w.picLoadInfo->isVisible());
    EXPECT_TRUE(w.cmdLogin->isVisible());
    EXPECT_TRUE(w.cmdEnd->isVisible());
    EXPECT_TRUE(w.cheSavePsw->isVisible());
    EXPECT_TRUE(w.labSavePsw->isVisible());
    // labSavePaw holds the saved digest and is never shown.
    EXPECT_FALSE(w.labSavePaw->isVisible());
    EXPECT_FALSE(w.labSysInfoURL->isVisible());
    saveShot(&w, "login-ready");
}

TEST_F(LoginWindowTest, BlankPageThenTheAdvertOfTheSetting)
{
    // Here the draw is the environment's random value in [0, 1). The pages fit int(draw × 5) + 1:
    // 0.5 gives 3 and 0.99 gives 5, so the next indexes are 4 and 1.
    const struct {
        QString setting;
        double draw;
        QString page;
        QString next;
    } cases[] = {
        {"", 0, "0", "0"}, {"5", 0, "5", "1"}, {"-3", 0, "0", "-2"}, {"0", 0.5, "3", "4"},
        {"0", 0.99, "5", "1"},
        {"abc", 0, "0", "0"}, // not a whole number: treated as never set, no error
    };
    for (const auto &c : cases) {
        // Global setting 1 holds the advert index. Load reads it and writes back the next value.
        core::SetGlobalSetting(1, c.setting);
        env().random.values = {c.draw};
        load();
        const QStringList nav = navigations();
        // The blank page is always loaded before the advert, so each load makes exactly two
        // navigations.
        ASSERT_EQ(nav.size(), 2) << show(c.setting);
        EXPECT_EQ(nav[0], core::paths::blankPageFile());
        EXPECT_EQ(nav[1], advertOf(c.page)) << show(c.setting);
        EXPECT_EQ(core::GetGlobalSetting(1), c.next) << show(c.setting);
        EXPECT_TRUE(messages().isEmpty()) << show(c.setting);
        // Unloading makes the next case's load build a new window that reads the new setting.
        unloadShellWindows();
    }
}

TEST_F(LoginWindowTest, UnreadableSettingsStillShowTheFirstAdvert)
{
    // No data folder: the index can be neither read nor stored. Each failure is reported on its
    // own, and the load goes on as on a first start.
    QDir(core::paths::dataDir()).removeRecursively();
    frmLogin &w = load();
    EXPECT_EQ(navigations().value(1), advertOf("0"));
    // The failed read and the failed write each produce one message, with an empty title and a
    // blank line inside. Loading still goes on with the timer running.
    EXPECT_EQ(messages().size(), 2) << show(messages().join("|"));
    for (const auto &m : env().messageBox.shown) {
        EXPECT_EQ(m.title, "");
        EXPECT_TRUE(m.text.contains("\r\r"));
    }
    EXPECT_TRUE(w.Timer1->isActive());
}

TEST_F(LoginWindowTest, DisplayValuesAtNinetySixAndAtOneHundredTwentyDpi)
{
    // The globals are preset to wrong values, so the checks prove that load recomputes them from
    // the screen metrics.
    gblnLargeFont = true;
    gdblScaleX = gdblScaleY = 0.5;
    frmLogin &plain = load();
    EXPECT_FALSE(gblnLargeFont);
    EXPECT_EQ(gdblScaleX, 1.0);
    EXPECT_EQ(gdblScaleY, 1.0);
    EXPECT_EQ(platform::gui::twipsRect(&plain).width(), 7320);
    // The 96-DPI font sizes are kept so the 120-DPI window can be compared against them.
    const double buttonFont = plain.cmdLogin->font().pointSizeF();
    const double labelFont = plain.lab[0]->font().pointSizeF();
    unloadShellWindows();

    // Twelve twips per pixel gives 12/15 = 0.8 on both axes.
    env().screen.values.twipsPerPixelX = env().screen.values.twipsPerPixelY = 12;
    frmLogin &w = load();
    EXPECT_TRUE(gblnLargeFont);
    EXPECT_DOUBLE_EQ(gdblScaleX, 0.8);
    EXPECT_DOUBLE_EQ(gdblScaleY, 0.8);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(&w).width(), 7320 * 0.8);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(&w).height(), 5220 * 0.8);
    // The combo box keeps its height, labels and images their sizes; everything moves.
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.cobUser).height(), 330);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.cobUser).width(), 2700 * 0.8);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.txtPassword).height(), 330 * 0.8);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.lab[0]).width(), 720);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.lab[0]).left(), 1800 * 0.8);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.Image1).width(), 1080);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.picLogin).top(), 1950 * 0.8);
    // The fix-ups that follow the rule.
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.cobUser).left(), 1800 * 0.8 + 720 + 5);
    // Each later control is placed from the one before, so a change to the user box's position
    // moves the password box, the links, the frame and the save label with it.
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.txtPassword).left(), platform::gui::twipsRect(w.cobUser).left());
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.labRegister).left(), platform::gui::twipsRect(w.cobUser).right() + 5);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.labForgetPsw).left(), platform::gui::twipsRect(w.labRegister).left());
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.Shape1).right(), platform::gui::twipsRect(w.labForgetPsw).right() + 15);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.cheSavePsw).left(), platform::gui::twipsRect(w.lab[0]).left());
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.labSavePsw).left(), platform::gui::twipsRect(w.cheSavePsw).right() + 2);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.Web1).width(), 7320 * 0.8 + 2);
    // At 120 DPI the buttons lose one point of font while the labels keep theirs.
    EXPECT_EQ(w.cmdLogin->font().pointSizeF(), buttonFont - 1);
    EXPECT_EQ(w.cmdEnd->font().pointSizeF(), buttonFont - 1);
    EXPECT_EQ(w.lab[0]->font().pointSizeF(), labelFont);
    finishLoading(w);
    w.Show();
    saveShot(&w, "login-120dpi");
}

TEST_F(LoginWindowTest, SavedUsersFillThePasswordOnlyOnThisMachine)
{
    // Three entries: amy saved here with a digest, bob saved on another machine, and cat saved
    // here without a digest.
    saveList({{here(), "amy", "digest-amy", "www2"},
              {"another-machine", "bob", "digest-bob", "www3"},
              {here(), "cat", "", "www4"}});
    frmLogin &w = load();
    // Three users plus the trailing empty item.
    ASSERT_EQ(w.cobUser->count(), 4);
    EXPECT_EQ(w.cobUser->itemText(3), "");
    EXPECT_EQ(w.cobUser->currentText(), "amy");
    EXPECT_TRUE(w.cheSavePsw->isChecked());
    // The first user is chosen. The password box shows sixteen asterisks as a placeholder, its
    // maximum length, while the digest itself sits in labSavePaw.
    EXPECT_EQ(w.txtPassword->text(), "****************");
    EXPECT_EQ(w.labSavePaw->text(), "digest-amy");

    const auto choose = [&w](int i) {
        w.cobUser->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to act
        // as a user's choice.
        emit w.cobUser->activated(i);
    };
    choose(1); // saved on another machine
    EXPECT_FALSE(w.cheSavePsw->isChecked());
    EXPECT_EQ(w.txtPassword->text(), "");
    EXPECT_EQ(w.labSavePaw->text(), "");
    choose(0);
    EXPECT_EQ(w.labSavePaw->text(), "digest-amy");
    choose(2); // saved without the password
    EXPECT_FALSE(w.cheSavePsw->isChecked());
    EXPECT_EQ(w.txtPassword->text(), "");
    w.txtPassword->setText("typed");
    // Choosing the empty item leaves a typed password untouched.
    choose(3); // the empty item does nothing
    EXPECT_EQ(w.txtPassword->text(), "typed");

    // Typing changes the password: the saved digest goes.
    choose(0);
    // Any typed text drops the saved digest, so a changed password is not sent with the old
    // digest.
    w.txtPassword->setText("x");
    EXPECT_EQ(w.labSavePaw->text(), "");
}

TEST_F(LoginWindowTest, SavedDigestStaysWithItsUser)
{
    saveList({{here(), "amy", "digest-amy", "www2"}});
    frmLogin &w = load();
    ASSERT_EQ(w.labSavePaw->text(), "digest-amy");
    // " AMY " still matches amy after trimming and lowercasing, the same as userNameOf, so the
    // digest stays.
    w.cobUser->setEditText(" AMY "); // still amy as the login sends it
    EXPECT_EQ(w.labSavePaw->text(), "digest-amy");
    // Another name clears both the digest and the asterisk placeholder.
    w.cobUser->setEditText("amyx"); // another user: neither digest nor placeholder remain
    EXPECT_EQ(w.labSavePaw->text(), "");
    EXPECT_EQ(w.txtPassword->text(), "");
    // Typing the name back does not restore the digest. Only choosing the item from the list fills
    // it.
    w.cobUser->setEditText("amy"); // back again: the saved digest is not restored by typing
    EXPECT_EQ(w.labSavePaw->text(), "");
    // A password typed by the user stays when the name changes.
    w.txtPassword->setText("secret");
    w.cobUser->setEditText("bob");
    EXPECT_EQ(w.txtPassword->text(), "secret");
}

TEST_F(LoginWindowTest, KeysFocusAndTheSaveLabel)
{
    frmLogin &w = load();
    finishLoading(w);
    w.Show();
    // The window is made active so that setFocus takes effect and the focus checks hold.
    QApplication::setActiveWindow(&w);
    w.cobUser->setFocus();
    pressKey(w.cobUser->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(w.txtPassword->hasFocus());
    // An editable combo box would by default insert the text on Enter. Here the list stays empty.
    EXPECT_EQ(w.cobUser->count(), 0); // Enter adds nothing to the list

    w.txtPassword->setText("abc");
    w.cobUser->setFocus();
    // Moving focus into the password box selects all of its text.
    w.txtPassword->setFocus();
    EXPECT_EQ(w.txtPassword->selectedText(), "abc");

    EXPECT_FALSE(w.cheSavePsw->isChecked());
    // Clicking the label toggles the check box, as calling the handler directly does.
    click(w.labSavePsw);
    EXPECT_TRUE(w.cheSavePsw->isChecked());
    w.labSavePsw_Click();
    EXPECT_FALSE(w.cheSavePsw->isChecked());
}

TEST_F(LoginWindowTest, LinksOpenSignUpAndRecoveryAndExitEnds)
{
    frmLogin &w = load();
    finishLoading(w);
    QStringList opened;
    // The modal handler stands in for the blocking show. It records each form's class name and
    // closes the form through its back button, so both links can be followed in one test.
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        opened << f.metaObject()->className();
        if (auto *g = dynamic_cast<frmGetBackPsw *>(&f)) {
            EXPECT_EQ(g->windowTitle(), QStringLiteral("找回密码"));
            g->cmdBack_Click();
        } else if (auto *r = dynamic_cast<frmRegister *>(&f)) {
            r->cmdBack_Click();
        }
    });
    w.labRegister->onClick();
    w.labForgetPsw->onClick();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_FALSE(frmRegister::exists());
    EXPECT_FALSE(frmGetBackPsw::exists());
    // The recovery link also opens the password-recovery page.
    EXPECT_TRUE(navigations().contains("http://www" + gstrDomain + "/getbackpassword.aspx"));

    // Exit unloads the login window and ends the program through the environment's exit.
    w.cmdEnd_Click();
    EXPECT_FALSE(frmLogin::exists());
    EXPECT_TRUE(env().exit.exited());
}

TEST_F(LoginWindowTest, At120DpiKeepsItsPixelSizeAndEveryTextWhole)
{
    // The check needs a primary screen at a logical DPI of 120, so it is skipped elsewhere.
    if (qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()) != 120)
        GTEST_SKIP() << "runs on the 120-DPI screen (ctest test_shell_120dpi)";
    // 12 twips per pixel: the window's 0.8 composes with it to the size it has at 96 DPI.
    env().screen.values.twipsPerPixelX = env().screen.values.twipsPerPixelY = 12;
    frmLogin &w = load();
    finishLoading(w);
    w.Show();
    // The 0.8 scale cancels the larger DPI: 7320/15 × 5220/15 gives 488 × 348 pixels, the same
    // size as at 96 DPI.
    EXPECT_EQ(w.size(), QSize(7320 / 15, 5220 / 15));
    EXPECT_EQ(w.Web1->width(), 7320 / 15);

    // Every text on the window fits its control: the larger fonts of 120 DPI are not cut.
    int texts = 0;
    // Only controls visible within the window are measured.
    for (QWidget *c : w.findChildren<QWidget *>()) {
        if (!c->isVisibleTo(&w))
            continue;
        QString text;
        int room = c->contentsRect().width();
        if (auto *l = qobject_cast<QLabel *>(c)) {
            text = l->text();
        } else if (auto *b = qobject_cast<QAbstractButton *>(c)) {
            // The '&' mnemonic marker is not drawn, so it is removed before measuring. Eight
            // pixels are taken off a button's room for its frame and padding.
            text = b->text().remove(QLatin1Char('&'));
            room -= 8; // the button's frame and padding
        }
        if (text.isEmpty())
            continue;
        ++texts;
        const QFontMetrics fm(c->font(), c);
        EXPECT_LE(fm.horizontalAdvance(text), room) << show(text);
        // The drawn height of each text must also fit the control's height.
        EXPECT_LE(fm.tightBoundingRect(text).height(), c->height()) << show(text);
    }
    // A lower count would mean some texts were skipped, and the fit check would prove less.
    EXPECT_GE(texts, 7); // the two labels, two links, the save label, the version, two buttons
    saveShot(&w, "login-120dpi-whole");
}

// Enter presses the login button and Escape the exit button wherever the focus is, once the
// buttons are shown; the user box keeps its own Enter (to the password box), a focused button
// takes Enter for itself.
TEST_F(LoginWindowTest, EnterAndEscapeAnswerWhereverTheFocusIs)
{
    enum Outcome { LogsIn, ToPassword, Ends };
    struct Case {
        const char *control;
        int key;
        Outcome outcome;
    };
    const Case cases[] = {
        {"cobUser", Qt::Key_Return, ToPassword}, {"cobUser", Qt::Key_Escape, Ends},
        {"txtPassword", Qt::Key_Return, LogsIn}, {"txtPassword", Qt::Key_Enter, LogsIn},
        {"txtPassword", Qt::Key_Escape, Ends},   {"cheSavePsw", Qt::Key_Return, LogsIn},
        {"cheSavePsw", Qt::Key_Escape, Ends},    {"cmdLogin", Qt::Key_Return, LogsIn},
        {"cmdLogin", Qt::Key_Escape, Ends},      {"cmdEnd", Qt::Key_Return, Ends},
        {"cmdEnd", Qt::Key_Escape, Ends},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.control) + " key " + std::to_string(c.key));
        // Message and exit records are cleared so that each case sees only its own key's effects.
        env().messageBox.shown.clear();
        env().exit.codes.clear();
        frmLogin &w = load();
        finishLoading(w);
        w.Show();
        QApplication::setActiveWindow(&w);
        const std::map<std::string, QWidget *> controls{{"cobUser", w.cobUser},       {"txtPassword", w.txtPassword},
                                                        {"cheSavePsw", w.cheSavePsw}, {"cmdLogin", w.cmdLogin},
                                                        {"cmdEnd", w.cmdEnd}};
        QWidget *focus = controls.at(c.control);
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());
        // Typing in the user box goes to its line edit, so the key is sent there.
        pressKey(focus == w.cobUser ? w.cobUser->lineEdit() : focus, c.key);

        // An empty login is refused with its message: the login ran.
        const bool loggedIn = env().messageBox.shown.size() == 1 && env().messageBox.shown[0].text == u"用户名或密码不能为空。";
        EXPECT_EQ(loggedIn, c.outcome == LogsIn);
        EXPECT_EQ(env().exit.exited(), c.outcome == Ends);
        EXPECT_EQ(frmLogin::exists(), c.outcome != Ends);
        if (c.outcome == ToPassword) {
            EXPECT_TRUE(w.txtPassword->hasFocus());
        }
        // Unloading and flushing close this case's window before the next case loads one.
        frmLogin::unload();
        platform::flushUnloadedForms();
    }
}

TEST_F(LoginWindowTest, EnterAndEscapeDoNothingWhileLoading)
{
    frmLogin &w = load();
    w.Show();
    QApplication::setActiveWindow(&w);
    // The timer is never finished here, so the keys arrive while loading. Neither produces a
    // message or an exit, and the window stays.
    w.setFocus();
    for (const int key : {Qt::Key_Return, Qt::Key_Escape})
        pressKey(&w, key);
    EXPECT_TRUE(env().messageBox.shown.empty());
    EXPECT_FALSE(env().exit.exited());
    EXPECT_TRUE(frmLogin::exists());
}
