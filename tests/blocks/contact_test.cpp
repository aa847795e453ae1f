// The online-contact dialog.
#include "core/modulesection.h"
#include "tests/blocks/blocks_fixture.h"

using namespace blockstest;

namespace {
const QString kWW = blocks::contactCodeFragments(blocks::Messenger::WangWang).at(0);
const QString kQQ = blocks::contactCodeFragments(blocks::Messenger::QQ).at(0);

// A contact record: placement, mode list, code, text list, unused list.
QString record(const QString &mode, const QString &code, const QString &text)
{
    // Fields end with "</F>" and items with "{,}". In the mode list the first item picks text (0)
    // or code (1) mode, the second the messenger (1 with kWW, 2 with kQQ, as these tests use them)
    // and the third the name. For example, record("1{,}2{,}n{,}", "c", "t{,}") gives
    // "1{,}20{,}30{,}</F>1{,}2{,}n{,}</F>c</F>t{,}</F>u{,}</F>".
    return "1{,}20{,}30{,}</F>" + mode + "</F>" + code + "</F>" + text + "</F>u{,}</F>";
}

class ContactTest : public BlocksTest {
protected:
    // Hands the record over, then runs the dialog with act driving it. Values read inside act are
    // copied out and checked after run returns.
    void open(const QString &rec, const std::function<void(frm网店IM设置 &)> &act)
    {
        handOver(rec);
        run<frm网店IM设置>(act);
    }
};
} // namespace

TEST_F(ContactTest, OpensInTheStoredMode)
{
    struct Case {
        QString mode;
        int option;
    } cases[] = {{"1{,}1{,}n{,}", 1}, {"1{,}2{,}n{,}", 2}, {"1{,}7{,}n{,}", 1}, {"1{,}{,}n{,}", 1},
                 {"\r\n0{,}2{,}n{,}", 0}, {"0{,}1{,}n{,}", 0}};
    // Text mode wins whenever the first mode item is 0, even behind a leading line break. In code
    // mode, an unknown messenger (7) or an empty one opens on option 1, so only 2 selects option
    // 2.
    for (const Case &c : cases) {
        // Starts at -1 so that a dialog with no option checked fails the comparison instead of
        // matching option 0.
        int option = -1;
        bool codeShown = false, textShown = false, canApply = false;
        open(record(c.mode, "<a>code</a>", "t{,}12px{,}宋体{,}#000000{,}http://l{,}"), [&](frm网店IM设置 &w) {
            for (int i = 0; i < 3; ++i)
                if (w.optSelect[i]->isChecked())
                    option = i;
            codeShown = w.fraCode->isVisible();
            textShown = w.fraTxt->isVisible();
            canApply = w.cmdOK->isEnabled();
            EXPECT_EQ(w.txtIMName->Text(), "n");
            EXPECT_EQ(w.txtCode->Text(), "<a>code</a>");
            EXPECT_EQ(w.txtText->Text(), "t");
            EXPECT_EQ(w.txtTxtLink->Text(), "http://l");
            // Both frames share one position; only their visibility tells the modes apart.
            EXPECT_EQ(w.fraTxt->pos(), w.fraCode->pos());
            w.cmdQuit->click();
        });
        EXPECT_EQ(option, c.option) << testsupport::show(c.mode);
        EXPECT_EQ(codeShown, c.option != 0);
        EXPECT_EQ(textShown, c.option == 0);
        EXPECT_TRUE(canApply);
        EXPECT_EQ(gstrDlgPara(0), "0");
    }
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(ContactTest, CodeModeAppliesACodeThatFits)
{
    // The fragment and tag are in capitals, so recognising the messenger does not depend on letter
    // case.
    const QString code = "<A HREF=\"" + kWW.toUpper() + "?touid=X\">Chat</A>";
    open(record("0{,}1{,}old{,}", "old code", "t{,}14px{,}黑体{,}#ff0000{,}http://l{,}"), [&](frm网店IM设置 &w) {
        w.optSelect[1]->click();
        // The name loses its surrounding spaces. The code loses only its leading ones: the
        // trailing line break is kept as typed.
        w.txtIMName->setText("  掌柜  ");
        w.txtCode->setText("  " + code + "\r\n");
        w.cmdOK->click();
    });
    EXPECT_EQ(gstrDlgPara(0), "1");
    EXPECT_EQ(gstrDlgPara(1), record("1{,}1{,}掌柜{,}", code + "\r\n", "t{,}14px{,}黑体{,}#ff0000{,}http://l{,}"));
}

TEST_F(ContactTest, ARefusedCodeBlocksUntilTheTextLineIsChosen)
{
    const QString qqCode = "<a href=\"" + kQQ + "?uin=1\">q</a>";
    open(record("1{,}1{,}n{,}", "c", "t{,}{,}{,}{,}{,}"), [&](frm网店IM设置 &w) {
        w.optSelect[2]->click();
        // 400 characters of padding push a code that otherwise matches kQQ past what option 2
        // accepts.
        w.txtCode->setText(QString(400, 'x') + qqCode); // too long for QQ
        w.cmdOK->click();
        // A refused code keeps the dialog open and hands nothing back yet, so the owner can still
        // switch modes.
        EXPECT_TRUE(frm网店IM设置::exists());
        EXPECT_EQ(gstrDlgPara(0), "0");
        w.optSelect[0]->click();
        w.txtText->setText(" 联系我们 ");
        w.txtTxtLink->setText("www.x.com");
        w.cmdOK->click();
    });
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, "代码不符合腾讯QQ的代码规则。");
    EXPECT_EQ(env().messageBox.shown[0].title, "提示");
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
    EXPECT_EQ(gstrDlgPara(0), "1");
    // Text mode, carrying the refused code and its messenger.
    EXPECT_EQ(gstrDlgPara(1), record("0{,}2{,}n{,}", QString(400, 'x') + qqCode, "联系我们{,}{,}{,}{,}http://www.x.com{,}"));
}

TEST_F(ContactTest, TextModeChangesOnlyItsItems)
{
    // A stored kWW code and font items that text mode has to leave alone.
    const QString rec = record("1{,}1{,}n{,}", "<a href=\"" + kWW + "\">c</a>", "old{,}14px{,}黑体{,}#ff0000{,}{,}");
    open(rec, [](frm网店IM设置 &w) {
        w.optSelect[0]->click();
        w.txtText->setText("联系我们");
        w.txtTxtLink->setText("www.x.com");
        w.cmdOK->click();
    });
    EXPECT_EQ(gstrDlgPara(1), record("0{,}1{,}n{,}", "<a href=\"" + kWW + "\">c</a>",
                                     "联系我们{,}14px{,}黑体{,}#ff0000{,}http://www.x.com{,}"));

    // Links with a scheme keep their form; an empty link stays empty.
    for (const QString &link : {QString("HTTP://A.example"), QString("https://a.example"), QString()}) {
        open(record("0{,}1{,}n{,}", "", "t{,}{,}{,}{,}{,}"), [&](frm网店IM设置 &w) {
            w.txtTxtLink->setText(link);
            w.cmdOK->click();
        });
        EXPECT_EQ(gstrDlgPara(1), record("0{,}1{,}n{,}", "", "t{,}{,}{,}{,}" + link + "{,}"));
    }
}

TEST_F(ContactTest, AStoredCodeIsTestedAgainAndWangWangLimits)
{
    // 450 characters pass, 451 do not.
    const QString base = "<a href=\"" + kWW + "\">";
    for (int length : {450, 451}) {
        env().messageBox.shown.clear();
        // Pads between the opening tag and the 4-character "</a>" so the code is exactly length
        // long. For 450 that is 450 minus the tag's size minus 4 letters w.
        const QString code = base + QString(length - base.size() - 4, 'w') + "</a>";
        ASSERT_EQ(code.size(), length);
        // OK without editing tests the stored code again. At 451 it is refused and the dialog
        // stays open, so Quit then closes it.
        open(record("1{,}1{,}n{,}", code, "t{,}{,}{,}{,}{,}"), [](frm网店IM设置 &w) {
            w.cmdOK->click();
            w.cmdQuit->click();
        });
        EXPECT_EQ(gstrDlgPara(0), length == 450 ? "1" : "0");
        EXPECT_EQ(messages(), length == 450 ? QStringList() : QStringList{"代码不符合阿里旺旺的代码规则。"});
    }
}

TEST_F(ContactTest, UntouchedRecordComesBackAndShortRecordsOpenEmpty)
{
    const QString rec = "a{,}</F>\r\n1{,}1{,}n{,}</F><a href=\"" + kWW + "\">c</a></F>\r\nt{,}1{,}2{,}3{,}4{,}</F>\r\nu</F>";
    open(rec, [](frm网店IM设置 &w) { w.cmdOK->click(); });
    // OK drops the line breaks before fields 1 to 3 but keeps the one before field 4. The one-item
    // placement and the five text items pass through as stored.
    EXPECT_EQ(gstrDlgPara(1), "a{,}</F>1{,}1{,}n{,}</F><a href=\"" + kWW + "\">c</a></F>t{,}1{,}2{,}3{,}4{,}</F>\r\nu</F>");

    open("", [](frm网店IM设置 &w) {
        EXPECT_TRUE(w.optSelect[1]->isChecked());
        EXPECT_EQ(w.txtCode->Text(), "");
        w.optSelect[0]->click();
        w.txtText->setText("x");
        w.cmdOK->click();
    });
    // From an empty record the mode list holds only the text-mode flag, placement and code stay
    // empty, and no trailing field is added.
    EXPECT_EQ(gstrDlgPara(1), "</F>0{,}</F></F>x{,}{,}{,}{,}{,}</F>");
}

TEST_F(ContactTest, HelpAddressesAndCopies)
{
    open(record("1{,}1{,}n{,}", "", "t{,}{,}{,}{,}{,}"), [&](frm网店IM设置 &w) {
        EXPECT_EQ(w.txtWW->Text(), "http://www.marketplace.example/go/chn/aliwangwang/help.php");
        EXPECT_TRUE(w.txtQQ->Text().startsWith("http://"));
        EXPECT_TRUE(w.txtQQ->Text().endsWith("/v3/widget.html"));
        w.cmdCopyWW->click();
        EXPECT_EQ(env().clipboard.text(), w.txtWW->Text());
        EXPECT_TRUE(w.labCopyWW->isVisible());
        EXPECT_FALSE(w.labCopyQQ->isVisible());
        w.cmdCopyQQ->click();
        EXPECT_EQ(env().clipboard.text(), w.txtQQ->Text());
        EXPECT_TRUE(w.labCopyQQ->isVisible());
        EXPECT_FALSE(w.labCopyWW->isVisible());
        saveShot(&w, "frm网店IM设置_code");
        w.optSelect[0]->click();
        saveShot(&w, "frm网店IM设置_text");
        // The field terminator typed into the text is refused with a message naming it, and focus
        // goes back to the text box.
        w.txtText->setText("a</F>");
        w.cmdOK->click();
        EXPECT_EQ(w.focusWidget(), w.txtText);
        closeBox(w);
    });
    EXPECT_EQ(gstrDlgPara(0), "0");
    EXPECT_EQ(messages(), QStringList{"您输入的文字中含有不允许使用的字符：</F>"});
}

TEST_F(ContactTest, PlacedAboveTheMiddleOrMaximised)
{
    open(record("1{,}1{,}n{,}", "", "t{,}{,}{,}{,}{,}"), [](frm网店IM设置 &w) {
        // The expected position assumes a 1024 x 768 screen: centred across, and platform::tw(225)
        // above the vertical centre.
        EXPECT_EQ(w.x(), (1024 - w.width()) / 2);
        EXPECT_EQ(w.y(), (768 - w.height()) / 2 - platform::tw(225));
        w.cmdQuit->click();
    });
    gblnSmallScreen = true;
    open(record("1{,}1{,}n{,}", "", "t{,}{,}{,}{,}{,}"), [](frm网店IM设置 &w) {
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        w.cmdQuit->click();
    });
}

TEST_F(ContactTest, AnInstanceEditedThroughTheHandOverGoesBackIntoItsTemplate)
{
    const QString two = record("0{,}1{,}n{,}", "", "two{,}{,}{,}{,}{,}");
    const QString templ = "{*FHEAD}h</F>{/FHEAD}{*HTML_IM_Set}{**IM_1}" + record("0{,}1{,}n{,}", "", "one{,}{,}{,}{,}{,}")
                          + "{//IM_1}{**IM_2}" + two + "{//IM_2}{/HTML_IM_Set}";
    const core::ModulePlace place{"HTML_IM_Set", "IM", 2};
    // Takes out the IM_2 record, the second of the section, which is what the dialog opens on.
    open(core::TakeModuleRecord(templ, place), [](frm网店IM设置 &w) {
        EXPECT_EQ(w.txtText->Text(), "two");
        w.txtText->setText("2");
        w.cmdOK->click();
    });
    ASSERT_EQ(gstrDlgPara(0), "1");
    QString expected = templ;
    expected.replace(two, record("0{,}1{,}n{,}", "", "2{,}{,}{,}{,}{,}"));
    // Putting the handed-back record in place of IM_2 yields the template with only that record
    // changed and IM_1 untouched.
    EXPECT_EQ(core::PutModuleRecord(templ, place, gstrDlgPara(1)), expected);
}
