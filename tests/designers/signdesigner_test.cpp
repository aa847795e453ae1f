// The shop-sign designer window: start-up from the handed-over record, feature detection and
// the two preview pages.
#include "core/globals.h"
#include "core/paths.h"
#include "core/workspacefields.h"
#include "designers/frm店铺招牌设置.h"
#include "designers/registry.h"
#include "platform/gbk.h"
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "designer_fixture.h"
#include "sign_fixture.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

using platform::FormBase;
using namespace signfixture;

namespace {

// Item captions of a combo box in order, so whole lists can be compared.
QStringList items(const QComboBox *box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

} // namespace

TEST_F(SignDesignerTest, StartsUpFromARecordUsingTheSignCode)
{
    auto c = cells();
    // Changes to the fixture record: no second background address, a font that is not installed
    // for the first text and no font for the second.
    c[13] = items({"1", "12", "30", "2", "60", "10", "500", "关键字", "", ""});
    c[1] = items({"950", "150", "http://img.kestrune.example/back.jpg", "", "", "", "1"});
    c[5] = items(style("20", "30", "36", "未装字体", "#FF0000"));
    c[8] = items(style("80", "30", "14", "", "#000000")) ;
    // The first match spans style entries 7 to 10, so entries 8 and 9 become "1".
    c[8].replace(QStringLiteral("{,}0{,}0{,}0{,}0{,}"), QStringLiteral("{,}0{,}1{,}1{,}0{,}")); // underline, strikethrough
    // These workspace values appear in the shop and favourites fields when the window opens.
    core::workspace::labShopURL.set(QStringLiteral("http://shop1.example.com"));
    core::workspace::labFavoritesCode.set(QStringLiteral("http://fav.example/x"));
    env().screen.fontNames = {QStringLiteral("Arial"), QStringLiteral("宋体"), QStringLiteral("华文彩云")};

    open(join(c), [&](frm店铺招牌设置 &f) {
        EXPECT_TRUE(f.mblnSignLoaded);
        // The record's code has every marker kind, so frames 2 to 6 are enabled and every
        // not-supported note is hidden.
        for (int k : {2, 3, 4, 5, 6})
            EXPECT_TRUE(f.Frame1[k]->isEnabled()) << k;
        for (QLabel *note : f.picNonsupport)
            EXPECT_TRUE(note->isHidden());
        EXPECT_EQ(f.txtShopURL->text(), u"http://shop1.example.com");
        EXPECT_EQ(f.rec.mstrSearchBox[8], u""); // shown, not stored
        EXPECT_EQ(f.txtFavoritesCode->text(), u"http://fav.example/x");
        // The favourites address from the workspace replaces the one stored in cell 1.
        EXPECT_EQ(f.rec.mstrSignPicture[5], u"http://fav.example/x");
        // Two animation markers in the code give two entries.
        EXPECT_EQ(items(f.cobDH), QStringList({QStringLiteral("第 1 张"), QStringLiteral("第 2 张")}));
        EXPECT_TRUE(f.optTopGif[0]->isChecked());
        EXPECT_TRUE(f.optBackGif[0]->isChecked());
        EXPECT_TRUE(f.optTxt[0]->isChecked());
        EXPECT_EQ(f.txtRoll->text(), u"欢迎");
        EXPECT_EQ(f.cobSpeed->currentIndex(), 4); // "5"
        // The marquee colour from cell 14 is copied into the record's marquee entry.
        EXPECT_EQ(f.rec.mstrMarquee[3], u"#00FF00"); // the swatch got a copy
        EXPECT_TRUE(f.optFavorites[0]->isChecked());
        EXPECT_EQ(f.txtBJH->text(), u"12");
        EXPECT_EQ(f.txtBJW->text(), u"30");
        EXPECT_EQ(f.labBJH->text(), u"(2≤范围≤60)");
        EXPECT_EQ(f.labBJW->text(), u"(10≤范围≤500)");
        EXPECT_EQ(f.txtKeyTxt->text(), u"关键字");
        EXPECT_EQ(f.labSizeInfo->text(), u"图片大小：950×150(像素)");
        // The picture area sits at 20, 10 with the record's 950 by 150 size.
        EXPECT_EQ(f.picSign->geometry(), QRect(20, 10, 950, 150));

        // Font lists: sorted by first character, ending in one empty entry.
        EXPECT_EQ(items(f.cobFont[0]), QStringList({QStringLiteral("宋体"), QStringLiteral("华文彩云"), QStringLiteral("Arial"), QString()}));
        EXPECT_EQ(f.cobFont[0]->currentText(), u"华文彩云"); // stored font missing
        EXPECT_EQ(f.cobFont[1]->currentIndex(), 3);       // empty entry: the empty last item
        // In the edit boxes, &nbsp; shows as a space and <br /> as a line break.
        EXPECT_EQ(f.txtTxt[0]->toPlainText(), u"我的 小店");
        EXPECT_EQ(f.txtTxt[1]->toPlainText(), u"欢迎光临\n本店");
        EXPECT_EQ(f.txtBJS[1]->text(), u"80");
        EXPECT_EQ(f.cobFontSize[0]->currentText(), u"36");
        EXPECT_EQ(f.labColor[0]->text(), u"#FF0000");
        EXPECT_FALSE(f.cheBackStyle[0]->isChecked());
        EXPECT_FALSE(f.cheBackStyle[0]->isEnabled());
        EXPECT_FALSE(f.cheUnderline[0]->isChecked());
        EXPECT_TRUE(f.cheUnderline[1]->isChecked()); // opens from style entry 8
        EXPECT_TRUE(f.cheStrikethru[1]->isChecked());

        // With no site name set, the address shows a "*" pattern, the create label stays visible
        // and the box is unchecked, following cell 10's entry 1 of "0".
        EXPECT_EQ(f.txtSiteURL->text(), u"www.*.kestrune.example");
        EXPECT_FALSE(f.Label3->isHidden());
        EXPECT_EQ(f.cheSiteURL->checkState(), Qt::Unchecked);
    });
    EXPECT_TRUE(env().messageBox.shown.empty());

    // The preview page has the sign layer and ends with the record's cell 2 body; the text page
    // leaves that layer out.
    const QString first = file(QStringLiteral("picview.html"));
    EXPECT_TRUE(first.contains(QStringLiteral("#LayerSign4 {")));
    EXPECT_TRUE(first.endsWith(QStringLiteral("<table><tr><td>我的&nbsp;小店</td></tr></table>\r</body>\r</html>\r\n")));
    const QString text = file(QStringLiteral("picview1.html"));
    EXPECT_FALSE(text.contains(QStringLiteral("#LayerSign4")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</html>")));
    EXPECT_TRUE(text.contains(QStringLiteral("text-decoration: underline;")));
    // The first animation, 300 x 200, in the 150 x 68 box.
    EXPECT_TRUE(file(QStringLiteral("pic.html")).contains(QStringLiteral("<img src=\"http://img.kestrune.example/a0.gif\" width=\"102\" height=\"68\" />")));
}

TEST_F(SignDesignerTest, StartsUpWithoutTheSignCode)
{
    auto c = cells();
    // Entries 3 and 5 of cell 0 are set to "0", which turns the sign code off. Every feature frame
    // is then disabled and all four notes show.
    c[0] = items({"a", "b", "c", "0", "", "0", ""});
    open(join(c), [&](frm店铺招牌设置 &f) {
        for (int k : {2, 3, 4, 5, 6})
            EXPECT_FALSE(f.Frame1[k]->isEnabled()) << k;
        QStringList notes;
        for (QLabel *note : f.picNonsupport) {
            EXPECT_FALSE(note->isHidden());
            notes << note->text();
        }
        EXPECT_EQ(notes, QStringList({QStringLiteral("此模板不支持背景动画功能。"), QStringLiteral("此模板不支持前景动画功能。"),
                                      QStringLiteral("此模板不支持滚动文字功能。"), QStringLiteral("此模板不支持搜索框功能。")}));
        EXPECT_EQ(f.Frame1[6]->title(), u"收藏本店代码(此模板的店铺招牌不支持收藏本店代码)");
        EXPECT_TRUE(f.txtFavoritesCode->styleSheet().contains(QStringLiteral("#808080")));
        EXPECT_TRUE(f.picViewGif->isHidden());
        EXPECT_EQ(f.cobDH->count(), 0);
    });
    // Without the sign code the preview page has no sign layer and ends in CR LF.
    const QString first = file(QStringLiteral("picview.html"));
    EXPECT_FALSE(first.contains(QStringLiteral("#LayerSign4")));
    EXPECT_TRUE(first.endsWith(QStringLiteral("</html>\r\n")));
}

TEST_F(SignDesignerTest, CountsConsecutiveAnimationMarkersAndFitsTheFirst)
{
    auto c = cells();
    // GIF_0 to GIF_2 follow on from each other and GIF_4 comes after a gap, so three entries are
    // listed. The code has no search-box or favourites marker.
    c[15] = QStringLiteral("<!--{*GIF_0*}--><!--{*GIF_1*}--><!--{*GIF_2*}--><!--{*GIF_4*}-->{*TD_GIF*}");
    // A hidden first row with a local path holding a space and non-ASCII characters, and a 400 by
    // 60 picture. It is fitted to width 150: 150/400 = 0.375 and 60 × 0.375 = 22.5, kept as a
    // fraction. The path is linked as a percent-encoded file address.
    c[12] = animRow({"0", "/home/u/动画 0.gif", "400", "60"});
    open(join(c), [&](frm店铺招牌设置 &f) {
        EXPECT_EQ(items(f.cobDH), QStringList({QStringLiteral("第 1 张"), QStringLiteral("第 2 张"), QStringLiteral("第 3 张")}));
        // The first row is hidden, so the second option is the one checked.
        EXPECT_TRUE(f.optTopGif[1]->isChecked());
        EXPECT_TRUE(f.Frame1[2]->isEnabled());
        EXPECT_FALSE(f.Frame1[4]->isEnabled()); // no search-box marker
        EXPECT_FALSE(f.Frame1[6]->isEnabled()); // no favourites marker
        EXPECT_FALSE(f.picNonsupport[3]->isHidden());
    });
    const QString page = file(QStringLiteral("pic.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"file:///home/u/%E5%8A%A8%E7%94%BB%200.gif\" width=\"150\" height=\"22.5\""))) << testsupport::show(page);
    EXPECT_TRUE(page.contains(QStringLiteral("#EBE9EE")));
}

TEST_F(SignDesignerTest, OwnSiteAndMissingBackground)
{
    // A site name in user entry 12 makes it the user's own site: the create button and its label
    // hide, and the address is built from the name.
    gstrUserInfo(0, 12) = QStringLiteral("myshop");
    auto c = cells();
    c[5] = items(style("20", "30", "36", "未装字体", "#FF0000"));
    // The background file does not exist, which gives the single message checked below. Entry 6 at
    // "0" selects the second favourites option.
    c[1] = items({"950", "150", "/no/such/back.jpg", "", "", "http://f", "0"});
    // Entry 1 at "1" checks the site address box.
    c[10] = items({"", "1", "官网：", "0"});
    open(join(c), [&](frm店铺招牌设置 &f) {
        EXPECT_TRUE(f.Label3->isHidden());
        EXPECT_TRUE(f.cmdCreateSite->isHidden());
        EXPECT_EQ(f.txtSiteURL->text(), u"www.myshop.kestrune.example");
        EXPECT_EQ(f.cheSiteURL->checkState(), Qt::Checked);
        EXPECT_TRUE(f.optFavorites[1]->isChecked());
        EXPECT_EQ(f.cobFont[0]->currentText(), u"宋体"); // stored font missing, and no 华文彩云 either
    });
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    const auto &m = env().messageBox.shown[0];
    EXPECT_EQ(m.title, u"提示");
    EXPECT_EQ(m.icon(), platform::vbInformation);
    EXPECT_EQ(m.text, QStringLiteral("提示：在此台电脑上找不到背景图文件：/no/such/back.jpg，\r\r     可能该文件已被删除。\r\r"
                                     "注：您可以在背景图设置处点击“恢复默认背景图”按钮恢复默认的背景图或者重新设置背景图。"));
    // The text page shows the local picture by its file address.
    EXPECT_TRUE(file(QStringLiteral("picview1.html")).contains(QStringLiteral("background=\"file:///no/such/back.jpg\"")));
}

TEST_F(SignDesignerTest, RefusesARecordOfFewerThanSixteenFields)
{
    // Splitting on "</F>" gives only two cells. The window refuses to open, shows one error and
    // leaves the result flag at "0".
    gstrDlgPara.ReDim(2);
    gstrDlgPara(0) = QStringLiteral("0");
    gstrDlgPara(1) = QStringLiteral("a{,}</F>b{,}</F>");
    // The handler only processes events, so the modal Show returns once start-up has run.
    FormBase::setModalHandler([&](FormBase &) { QCoreApplication::processEvents(); });
    platform::windows::Show(kName, platform::windows::modal);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frm店铺招牌设置::exists());
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, u"遇到意外错误！");
    EXPECT_EQ(env().messageBox.shown[0].title, u"提示");
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbCritical);
    EXPECT_EQ(gstrDlgPara(0), u"0");
}

TEST_F(SignDesignerTest, PagesAreRebuiltAndReloadedOnlyOnceLoaded)
{
    open(signfixture::record(), [&](frm店铺招牌设置 &f) {
        auto *textPage = static_cast<platform::fakes::FakeBrowserPage *>(f.webPic1->page());
        auto *preview = static_cast<platform::fakes::FakeBrowserPage *>(f.webPic->page());
        EXPECT_EQ(textPage->reloads, 0); // the start-up navigates instead
        EXPECT_EQ(preview->reloads, 0);

        f.txtTxt[1]->setPlainText(QStringLiteral("x  y\nz")); // its handler rebuilds both pages
        // A colour without "#", which the text-page build repairs.
        f.labColor[1]->setText(QStringLiteral("ABCDEF"));
        // Disabled here so the test can see BuildSignPreviewPage enable it again.
        f.cmdOK->setEnabled(false);
        const int textReloads = textPage->reloads, previewReloads = preview->reloads;
        // Two spaces become two &nbsp; and the newline becomes <br /> in the text page, and that
        // page is reloaded once.
        f.BuildSignTextPage();
        EXPECT_EQ(f.labColor[1]->text(), u"#ABCDEF"); // the repaired colour goes back to its caption
        EXPECT_EQ(textPage->reloads, textReloads + 1);
        EXPECT_TRUE(file(QStringLiteral("picview1.html")).contains(QStringLiteral("x&nbsp;&nbsp;y<br />z")));

        f.BuildSignPreviewPage();
        EXPECT_EQ(preview->reloads, previewReloads + 1);
        EXPECT_TRUE(f.cmdOK->isEnabled());
        EXPECT_TRUE(f.rec.mstrSignPreviewBody[0].contains(QStringLiteral("<!--*Shop*Name*-->")));
        const QString page = file(QStringLiteral("picview.html"));
        EXPECT_TRUE(page.contains(QStringLiteral("<div id=\"LayerSign4\">")));
        EXPECT_TRUE(page.contains(QStringLiteral("http://img.kestrune.example/sc/SearchBox.gif")));
        EXPECT_FALSE(page.endsWith(QStringLiteral("\n")));

        // While the window is not marked loaded, the preview build does nothing: the stored body
        // and the reload count both stay.
        f.mblnSignLoaded = false;
        f.rec.mstrSignPreviewBody[0] = QStringLiteral("kept");
        f.BuildSignPreviewPage();
        EXPECT_EQ(f.rec.mstrSignPreviewBody[0], u"kept");
        EXPECT_EQ(preview->reloads, previewReloads + 1);
        f.mblnSignLoaded = true;
    });
}

TEST_F(SignDesignerTest, BrowsersDrawTextEffectsAfterEachLoad)
{
    open(signfixture::record(), [&](frm店铺招牌设置 &f) {
        auto *page = static_cast<platform::fakes::FakeBrowserPage *>(f.webPic1->page());
        // Finishing a load runs a script on the page; the last one draws the text shadows.
        page->finishLoad();
        ASSERT_FALSE(page->scripts.isEmpty());
        EXPECT_TRUE(page->scripts.last().contains(QStringLiteral("textShadow")));
    });
}

TEST_F(SignDesignerTest, PlacedAboveTheMiddleAndScaledOnLargeFonts)
{
    // Large-font mode with separate horizontal and vertical scales on a 1280 by 1024 screen.
    gblnLargeFont = true;
    gdblScaleX = 1.25;
    gdblScaleY = 1.5;
    env().screen.values.widthPx = 1280;
    env().screen.values.heightPx = 1024;
    int okWidth = 0, okHeight = 0;
    {
        frm店铺招牌设置 plain; // the design sizes
        okWidth = plain.cmdOK->width();
        okHeight = plain.cmdOK->height();
    }
    open(signfixture::record(), [&](frm店铺招牌设置 &f) {
        // Centred on the screen, then raised 15 pixels above the middle.
        EXPECT_EQ(f.pos(), QPoint((1280 - f.width()) / 2, (1024 - f.height()) / 2 - 15));
        // Each button size is scaled by 1.25 across and 1.5 down, truncated to whole pixels.
        EXPECT_EQ(f.cmdOK->size(), QSize(int(okWidth * 1.25), int(okHeight * 1.5)));
        // The upload panel is centred across the window's width.
        EXPECT_EQ(f.picNetToService->x(), (f.width() - f.picNetToService->width()) / 2);
    });
}
