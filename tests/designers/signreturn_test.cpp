// Return, closing by the title bar, and save hand the edited sign record back.
#include "designer_fixture.h"
#include "sign_fixture.h"

#include <QLineEdit>
#include <QPushButton>

using namespace signfixture;

namespace {
// Adds nothing to SignDesignerTest; it only gives these cases their own suite name.
class SignReturnTest : public SignDesignerTest {};
} // namespace

TEST_F(SignReturnTest, ReturnAndTitleBarCloseHandTheRecordBackOnce)
{
    // Each mode opens a fresh designer: vbFormCode closes it through the quit button's handler and
    // vbFormControlMenu through an unload as from the title bar.
    for (int mode : {platform::vbFormCode, platform::vbFormControlMenu}) {
        QString written;
        open(join(cells()), [&](frm店铺招牌设置 &f) {
            if (mode == platform::vbFormCode)
                f.cmdQuit_Click();
            else
                f.Unload(platform::vbFormControlMenu);
            // The record is serialised inside the callback, while the form still exists, so the
            // check below compares against the record as it stood when it was closed.
            written = designers::WriteSignRecord(f.rec);
        });
        // The closed form only goes away once unloaded forms are flushed, so the window check must
        // come after this.
        platform::flushUnloadedForms();
        EXPECT_FALSE(platform::windows::exists(kName)) << mode;
        // "1" in the first dialog parameter marks a record handed back, and the second holds the
        // same text WriteSignRecord produced.
        EXPECT_EQ(gstrDlgPara(0), QStringLiteral("1")) << mode;
        EXPECT_EQ(gstrDlgPara(1), written) << mode;
        EXPECT_EQ(gstrDlgPara(1).count(QStringLiteral("</F>")), 16) << mode;
    }
}

TEST_F(SignReturnTest, SaveGivesTheDialogTheNewSection)
{
    QStringList offered;
    QString answer = QStringLiteral("0");
    platform::windows::add(QStringLiteral("frm保存店铺首页模板"),
                           {[&](int) {
                                offered = gstrInputPara.toList();
                                gstrInputPara(0) = answer;
                            },
                            [] {}, [] { return false; }, [] { return true; }});
    // The name and the view picture come back in the offer as its third and fifth entries, with an
    // empty fourth between them.
    core::workspace::labMBName.set(QStringLiteral("我的模板"));
    core::workspace::labMBViewPic.set(QStringLiteral("http://img/v.jpg"));
    open(join(cells()), [&](frm店铺招牌设置 &f) {
        // the workspace's new header block in front of the two the template was loaded with,
        // which stay byte for byte
        const QString heads = QStringLiteral("{*FHEAD}n</F>{/FHEAD}{*FHEAD}\r\nh</F>\r\n{/FHEAD}\r\n{*FHEAD}\r\ng</F>\r\n{/FHEAD}\r\n");
        // The template text in the third parameter keeps everything around the HTML_Sign_Set
        // section, so "rest" must survive while "old" is replaced by the record text in the second
        // parameter.
        gstrDlgPara(2) = heads + QStringLiteral("{*HTML_Sign_Set}old{/HTML_Sign_Set}rest");
        f.cmdOK_Click();
        const QString section = QStringLiteral("{*HTML_Sign_Set}") + gstrDlgPara(1) + QStringLiteral("{/HTML_Sign_Set}");
        EXPECT_EQ(offered, (QStringList{QStringLiteral("0"), heads + section + QStringLiteral("rest"),
                                        QStringLiteral("我的模板"), QString(), QStringLiteral("http://img/v.jpg")}));
        // Answer "0" leaves the first parameter at "0"; the second save, answered "1", sets it
        // without closing the designer.
        EXPECT_EQ(gstrDlgPara(0), QStringLiteral("0")); // not saved
        answer = QStringLiteral("1");
        f.cmdOK_Click();
        EXPECT_EQ(gstrDlgPara(0), QStringLiteral("1"));
        EXPECT_TRUE(platform::windows::exists(kName)); // the designer stays open
        f.cmdQuit->setEnabled(false);
        f.Unload();
    });
    // Removes the registered dialog so no later test reaches it.
    platform::windows::remove(QStringLiteral("frm保存店铺首页模板"));
}

TEST_F(SignReturnTest, TheCloseBoxWithARefusedTextKeepsTheDesignerOpen)
{
    open(join(cells()), [&](frm店铺招牌设置 &f) {
        // A text containing "</F>" makes the close box show one message naming the refused
        // characters and keeps the edit as typed.
        f.txtRoll->setText(QStringLiteral("滚动</F>文字"));
        f.close();
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("您输入的文字中含有不允许使用的字符：</F>"));
        // still open, with the edit, and nothing handed back
        EXPECT_TRUE(platform::windows::exists(kName));
        EXPECT_TRUE(f.cmdQuit->isEnabled());
        EXPECT_EQ(f.txtRoll->text(), QStringLiteral("滚动</F>文字"));
        EXPECT_EQ(gstrDlgPara(0), QStringLiteral("0"));
        // mended, the close box hands the record back
        f.txtRoll->setText(QStringLiteral("滚动文字"));
        f.close();
    });
    platform::flushUnloadedForms();
    EXPECT_FALSE(platform::windows::exists(kName));
    EXPECT_EQ(gstrDlgPara(0), QStringLiteral("1"));
    // The mended text reaches the handed-back record followed by the "{,}" separator.
    EXPECT_TRUE(gstrDlgPara(1).contains(QStringLiteral("滚动文字{,}")));
}
