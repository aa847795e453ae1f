// The picture editor's start-up, frame sizes, capture mode and overlay styles.
#include "picture_tools/editorlogic.h"
#include "picture_tools/frm图像编辑.h"
#include "platform/testing/fake_browser.h"
#include "tests/picture_tools/picture_tools_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace ed = picture_tools::editor;

namespace {

// Converts pixels to twips at the fixed 15 per pixel that the start-up test expects in
// mintTwipsPerPixel; for example, the default 500-pixel frame is 7500 twips.
int twips(int pixels) { return pixels * 15; }

class EditorTest : public picturetest::PictureToolsTest {
protected:
    // The order matters. The base fixture is set up first. The fake browsers, user info and screen
    // fonts are in place before any test first calls editor(), so start-up reads them.
    void SetUp() override
    {
        PictureToolsTest::SetUp();
        browsers = std::make_unique<platform::fakes::FakeBrowsers>();
        // Gives user-info row 0 columns up to 12. Column 11 becomes k1 and column 6 becomes k2 in
        // both advert addresses, so the start-up test expects k1=10001&k2=www123.
        gstrUserInfo.ReDim(0, 12);
        gstrUserInfo(0, 11) = QStringLiteral("10001");
        gstrUserInfo(0, 6) = QStringLiteral("www123");
        // Two of these five names carry "cpi" and "point". The start-up test expects every overlay
        // font list to keep only the other three, in this order.
        env().screen.fontNames = {QStringLiteral("宋体"), QStringLiteral("Courier 10cpi"), QStringLiteral("黑体"),
                                  QStringLiteral("Symbol Point"), QStringLiteral("Arial")};
    }
    // Unloads the editor and flushes unloaded forms before the fake browsers go, so each test
    // starts a fresh editor that runs its start-up again.
    void TearDown() override
    {
        frm图像编辑::unload();
        platform::flushUnloadedForms();
        browsers.reset();
        PictureToolsTest::TearDown();
    }
    frm图像编辑 &editor() { return frm图像编辑::instance(); }
    // Only moves the selection. Tests call the matching _Click handler themselves, as the editor's
    // reactions hang on those handlers.
    void choose(QComboBox *list, int index)
    {
        list->setCurrentIndex(index);
    }
    // Drives the custom-size panel: open it, type both entries, confirm. Faults surface as one
    // message in env().messageBox, and a good size resizes the frame.
    void customSize(const QString &w, const QString &h)
    {
        frm图像编辑 &e = editor();
        e.cmdOtherSize_Click();
        e.txtSizeW->setText(w);
        e.txtSizeH->setText(h);
        e.cmdSetSizeYes_Click();
    }
    std::unique_ptr<platform::fakes::FakeBrowsers> browsers;
};

TEST_F(EditorTest, StartsWithTheDefaultFrameTheFilteredFontsAndTheAdvertStrips)
{
    frm图像编辑 &e = editor();
    EXPECT_EQ(e.windowTitle(), QStringLiteral("图像编辑"));
    // Every pixel check below divides or multiplies by this ratio.
    EXPECT_EQ(e.mintTwipsPerPixel, 15);
    EXPECT_TRUE(e.mblnLoaded);
    EXPECT_EQ(e.shaCut->size(), QSize(500, 500));
    EXPECT_FALSE(e.shaCut->isHidden());
    EXPECT_EQ(e.cobSetSize->count(), 17);
    EXPECT_EQ(e.cobSetSize->currentText(), QStringLiteral("500×500 (像素)"));
    EXPECT_EQ(e.labOtherSize->text(), QString());
    EXPECT_EQ(e.labTemp->text(), QStringLiteral("Temp"));
    EXPECT_EQ(e.labMyText->text(), QStringLiteral("1"));
    // The frame sits in the middle of the canvas, the canvas 30 twips above the viewport's centre.
    EXPECT_EQ(e.shaCut->x(), (e.picPic->width() - 500) / 2);
    EXPECT_EQ(e.shaCut->y(), (e.picPic->height() - 500) / 2);
    // The canvas is 11190 twips tall, which is 746 pixels.
    EXPECT_EQ(e.picPic->height(), 11190 / 15);
    // Centred in a 7920-twip viewport and lifted 30 twips: (7920 - 11190) / 2 - 30 = -1665 twips,
    // or -111 pixels. The scroll bar starts at 1665.
    EXPECT_EQ(twips(e.picPic->y()), (7920 - 11190) / 2 - 30);
    EXPECT_EQ(e.vscr1->value(), -twips(e.picPic->y()));

    const QStringList fonts{QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("Arial")};
    // Each overlay's font list gets the same filtered names.
    for (QComboBox *list : e.cobFont) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        EXPECT_EQ(shown, fonts);
    }
    // Start-up opens exactly two advert pages. Each address is built from the domain, the page
    // name, k1, k2 and the version as k3.
    ASSERT_EQ(browsers->pages.size(), 2u);
    EXPECT_EQ(browsers->pages[0]->navigations.back().toString(),
              QStringLiteral("http://ad") + gstrDomain + QStringLiteral("/shop5/picedit1.html?k1=10001&k2=www123&k3=") + gstrVersion);
    EXPECT_EQ(browsers->pages[1]->navigations.back().toString(),
              QStringLiteral("http://ad") + gstrDomain + QStringLiteral("/shop5/picedit2.html?k1=10001&k2=www123&k3=") + gstrVersion);
}

TEST_F(EditorTest, FontFilterIgnoresCase)
{
    // Names holding "cpi" or "point" in any letter case are dropped, and the rest keep their
    // order.
    EXPECT_EQ(ed::OverlayFonts({QStringLiteral("a"), QStringLiteral("x CpI"), QStringLiteral("pOiNt y"), QStringLiteral("b")}),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(EditorTest, CustomSizeFaultsAreOneMessage)
{
    struct Case {
        const char *w, *h, *message;
    };
    // Every fault for width, then height, is joined with "；" into one sentence. "2000" by "700"
    // names both limits. "1e12" is read as a number and only breaks the width limit, while "abc"
    // with an empty height fails both number checks.
    const Case cases[] = {
        {"abc", "", "错误：宽度必须是数字；高度必须是数字，请您重新输入。"},
        {"2000", "100", "错误：宽度不能大于1010，请您重新输入。"},
        {"2000", "700", "错误：宽度不能大于1010；高度不能大于687，请您重新输入。"},
        {"0", "-3", "错误：宽度必须大于0；高度必须大于0，请您重新输入。"},
        {"1e12", "1", "错误：宽度不能大于1010，请您重新输入。"},
    };
    frm图像编辑 &e = editor();
    for (const Case &c : cases) {
        // Cleared per case so that exactly one message is counted for each input.
        env().messageBox.shown.clear();
        customSize(QString::fromUtf8(c.w), QString::fromUtf8(c.h));
        ASSERT_EQ(env().messageBox.shown.size(), 1u) << c.w;
        EXPECT_EQ(env().messageBox.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("错误提示"));
        // Masks the icon bits of the message style; the icon must be the exclamation mark.
        EXPECT_EQ(env().messageBox.shown[0].style & 0x70, platform::vbExclamation);
        // Nothing changes: the panel stays open with the entries as typed.
        EXPECT_FALSE(e.picSetSize->isHidden());
        EXPECT_EQ(e.txtSizeW->text(), QString::fromUtf8(c.w));
        EXPECT_EQ(e.shaCut->size(), QSize(500, 500));
    }
    // At the design size the editor shows these limits in its labels.
    EXPECT_EQ(e.labMaxWidth->text(), QStringLiteral("1010"));
    EXPECT_EQ(e.labMaxHeight->text(), QStringLiteral("687"));
}

TEST_F(EditorTest, MaximaAreShortestSinglesAndRoundedWhenCompared)
{
    // The limit text is the shortest single-precision form of the margin-adjusted size. 15480
    // twips gives a whole "1010", while 11185 gives "686.6667".
    EXPECT_EQ(ed::MaximumText(15480, ed::kMaxWidthMargin), QStringLiteral("1010"));
    EXPECT_EQ(ed::MaximumText(11185, ed::kMaxHeightMargin), QStringLiteral("686.6667"));
    // The limit is rounded before comparing, so 687 passes against "686.6667" but 688 fails with
    // only the height fault.
    EXPECT_TRUE(ed::CheckCustomSize(QStringLiteral("10"), QStringLiteral("687"), QStringLiteral("1010"),
                                    QStringLiteral("686.6667"))
                    .fault.isEmpty());
    EXPECT_EQ(ed::CheckCustomSize(QStringLiteral("10"), QStringLiteral("688"), QStringLiteral("1010"), QStringLiteral("686.6667"))
                  .fault,
              QStringLiteral("高度不能大于686.6667；"));
    // A fraction rounds half to even.
    const ed::CustomSize s = ed::CheckCustomSize(QStringLiteral("2.5"), QStringLiteral("3.5"), QStringLiteral("9"), QStringLiteral("9"));
    // 2.5 rounds down to 2 and 3.5 rounds up to 4, both to the even neighbour.
    EXPECT_EQ(s.width, 2);
    EXPECT_EQ(s.height, 4);
}

TEST_F(EditorTest, ACustomSizeSetsTheFrameAndAPresetClearsIt)
{
    frm图像编辑 &e = editor();
    // Spaces around an entry are trimmed, so " 300 " is taken as 300.
    customSize(QStringLiteral(" 300 "), QStringLiteral("200"));
    EXPECT_TRUE(env().messageBox.shown.empty());
    EXPECT_EQ(e.labOtherSize->text(), QStringLiteral("300×200 (像素)"));
    EXPECT_EQ(e.labW->text(), QStringLiteral("300"));
    EXPECT_EQ(e.labH->text(), QStringLiteral("200"));
    EXPECT_EQ(e.cobSetSize->currentIndex(), ed::kOtherSizeEntry);
    EXPECT_TRUE(e.picSetSize->isHidden());
    EXPECT_FALSE(e.shaCut->isHidden());
    EXPECT_EQ(e.shaCut->size(), QSize(300, 200));
    // The border image tracks the frame's geometry exactly.
    EXPECT_EQ(e.imgBorder->geometry(), e.shaCut->geometry());

    // The list's "其它大小" keeps the size label; a preset empties it.
    choose(e.cobSetSize, ed::kOtherSizeEntry);
    // Re-choosing "其它大小" reopens the panel but keeps the earlier size in the label.
    e.cobSetSize_Click();
    EXPECT_EQ(e.labOtherSize->text(), QStringLiteral("300×200 (像素)"));
    EXPECT_FALSE(e.picSetSize->isHidden());
    // Cancelling after a size was already set leaves the frame visible.
    e.cmdSetSizeCancel_Click();
    EXPECT_FALSE(e.shaCut->isHidden());
    // Entry 8 is the 300×300 preset. Picking it empties the custom label and resizes the frame.
    choose(e.cobSetSize, 8);
    e.cobSetSize_Click();
    EXPECT_EQ(e.labOtherSize->text(), QString());
    EXPECT_EQ(e.shaCut->size(), QSize(300, 300));
}

TEST_F(EditorTest, AFrameWiderThanTheCanvasStartsAtItsEdge)
{
    frm图像编辑 &e = editor();
    // A 1000-pixel frame is wider than the canvas, so centring would give a negative x. The frame
    // is pinned at x 0 instead, while its y stays on the canvas.
    customSize(QStringLiteral("1000"), QStringLiteral("600"));
    EXPECT_GT(e.shaCut->width(), e.picPic->width());
    EXPECT_EQ(e.shaCut->x(), 0);
    EXPECT_GE(e.shaCut->y(), 0);
}

TEST_F(EditorTest, CancelAfterOtherLeavesTheFrameHidden)
{
    frm图像编辑 &e = editor();
    // Cancelling straight after opening the panel, with no size set yet, hides the frame as well
    // as the panel.
    e.cmdOtherSize_Click();
    EXPECT_FALSE(e.picSetSize->isHidden());
    e.cmdSetSizeCancel_Click();
    EXPECT_TRUE(e.picSetSize->isHidden());
    EXPECT_TRUE(e.shaCut->isHidden());
}

TEST_F(EditorTest, EnterKeysMoveOnAndConfirm)
{
    frm图像编辑 &e = editor();
    e.cmdOtherSize_Click();
    e.txtSizeW->setText(QStringLiteral("320"));
    e.txtSizeH->setText(QStringLiteral("240"));
    // Key code 65 is an ordinary letter and neither moves focus nor confirms.
    e.txtSizeW_KeyDown(65);
    e.txtSizeH_KeyDown(65);
    EXPECT_FALSE(e.picSetSize->isHidden());
    // Enter in the width box passes to the height box and selects its whole text. Enter there
    // confirms, like the Yes button.
    e.txtSizeW_KeyDown(13);
    EXPECT_EQ(e.txtSizeH->selectedText(), QStringLiteral("240"));
    e.txtSizeH_KeyDown(13);
    EXPECT_EQ(e.shaCut->size(), QSize(320, 240));
}

TEST_F(EditorTest, CaptureModeShowsTheFrameAtTheCornerAndRestoresEveryPlace)
{
    frm图像编辑 &e = editor();
    customSize(QStringLiteral("333"), QStringLiteral("222"));
    // These two panels are opened so the test can show that capture hides them and that ending
    // capture does not reopen them.
    e.picSetWaterMark->show();
    e.picHelp->show();
    const QRect frame = e.picFrame->geometry(), viewport = e.picPic1->geometry(), canvas = e.picPic->geometry(),
                cut = e.shaCut->geometry();

    e.BeginCapture();
    // In capture the frame area fills the window less the margins: (15480 - 300) / 15 = 1012 by
    // (11190 - 855) / 15 = 689 pixels. The viewport fills it from its corner.
    EXPECT_EQ(e.picFrame->geometry(), QRect(0, 0, (15480 - 300) / 15, (11190 - 855) / 15));
    EXPECT_EQ(e.picPic1->geometry(), QRect(QPoint(0, 0), e.picFrame->size()));
    // The canvas is shifted by the crop frame's offset, so the frame's top-left lands on the
    // viewport's origin.
    EXPECT_EQ(e.picPic->pos(), -cut.topLeft());
    EXPECT_EQ(e.picPic->mapTo(e.picPic1, e.shaCut->pos()), QPoint(0, 0));
    for (QWidget *w : {e.fraWebTools, e.tooPic, static_cast<QWidget *>(e.vscr1), e.picSetWaterMark, e.picSetSize,
                       e.picAddText, e.picHelp, static_cast<QWidget *>(e.shaCut)})
        EXPECT_TRUE(w->isHidden());
    // The test expects this flag to read false once BeginCapture returns.
    EXPECT_FALSE(e.mblnCapturing);

    // Every saved geometry comes back exactly, and the work tools show again.
    e.EndCapture();
    EXPECT_EQ(e.picFrame->geometry(), frame);
    EXPECT_EQ(e.picPic1->geometry(), viewport);
    EXPECT_EQ(e.picPic->geometry(), canvas);
    EXPECT_EQ(e.shaCut->geometry(), cut);
    for (QWidget *w : {e.fraWebTools, e.tooPic, static_cast<QWidget *>(e.vscr1), static_cast<QWidget *>(e.shaCut)})
        EXPECT_FALSE(w->isHidden());
    // The panels stay hidden.
    EXPECT_TRUE(e.picSetWaterMark->isHidden());
    EXPECT_TRUE(e.picHelp->isHidden());
}

TEST_F(EditorTest, ResizeLaysOutTheWorkAreaAndSkipsATinyWindow)
{
    frm图像编辑 &e = editor();
    // Growing the window by 100 by 60 pixels adds 1500 by 900 twips. The frame area becomes (15480
    // + 1500 - 2295) / 15 = 979 by (11190 + 900 - 2805) / 15 = 619 pixels.
    e.resize(e.width() + 100, e.height() + 60);
    e.Form_Resize();
    EXPECT_EQ(e.picFrame->size(), QSize((15480 + 1500 - 2295) / 15, (11190 + 900 - 2805) / 15));
    // The viewport leaves 2235 twips (149 pixels) beside it, and the canvas is 16 pixels narrower
    // than the viewport.
    EXPECT_EQ(e.picPic1->width(), e.picFrame->width() - 2235 / 15);
    EXPECT_EQ(e.picPic->width(), e.picPic1->width() - 16);
    EXPECT_EQ(e.shaCut->x(), (e.picPic->width() - e.shaCut->width()) / 2);
    // The scroll range is in twips: 15 times how far the canvas overhangs the viewport.
    EXPECT_EQ(e.vscr1->maximum(), 15 * (e.picPic->height() - e.picPic1->height()));

    const QSize before = e.picFrame->size();
    // A 100-by-100 window is too small to lay out, so the resize leaves the frame area as it was.
    e.resize(100, 100);
    e.Form_Resize();
    EXPECT_EQ(e.picFrame->size(), before);
}

TEST_F(EditorTest, HelpAndWaterMarkPanelsClose)
{
    frm图像编辑 &e = editor();
    ASSERT_EQ(e.labHelp.size(), 13u);
    EXPECT_TRUE(e.labHelp[0]->font().bold());
    EXPECT_FALSE(e.labHelp[1]->font().bold());
    EXPECT_TRUE(e.labHelp[2]->styleSheet().contains(QStringLiteral("#FF0000"))); // "说明：" line
    EXPECT_TRUE(e.labHelp[11]->styleSheet().contains(QStringLiteral("#FF0000"))); // line 9
    EXPECT_FALSE(e.labHelp[12]->styleSheet().contains(QStringLiteral("#FF0000")));
    e.cmdHelp_Click();
    EXPECT_FALSE(e.picHelp->isHidden());
    e.picCloseHelp_Click();
    EXPECT_TRUE(e.picHelp->isHidden());

    e.picSetWaterMark->show();
    // Closing the watermark panel resets this marker to "0".
    e.labTemp->setText(QStringLiteral("1"));
    e.cmdCloseWaterMark_Click();
    EXPECT_TRUE(e.picSetWaterMark->isHidden());
    EXPECT_EQ(e.labTemp->text(), QStringLiteral("0"));
}

TEST_F(EditorTest, FontStylesFollowTheListsAndTheNoteBoxFollowsTheNote)
{
    frm图像编辑 &e = editor();
    // Each style pick replaces the last one: bold followed by italic leaves italic only.
    choose(e.cobFontType[0], 2); // 粗体
    e.cobFontType_Click(0);
    choose(e.cobFontType[0], 1); // 斜体
    e.cobFontType_Click(0);
    EXPECT_FALSE(e.labWaterMark[0]->font().bold());
    EXPECT_TRUE(e.labWaterMark[0]->font().italic());

    const QFont boxFont = e.txtMark[0]->font();
    // Underline changes only the overlay label. The text box keeps its font.
    e.cheUnderline[0]->setChecked(true);
    EXPECT_TRUE(e.labWaterMark[0]->font().underline());
    EXPECT_EQ(e.txtMark[0]->font(), boxFont);

    choose(e.cobFontType[2], 3); // 粗斜体
    e.cobFontType_Click(2);
    // Entry 13 of the size list is 36 points. Font entry 1 is 黑体, the second name that passes the
    // filter.
    choose(e.cobFontSize[2], 13); // 36
    e.cobFontSize_Click(2);
    choose(e.cobFont[2], 1);
    e.cobFont_Click(2);
    e.cheStrikethru[2]->setChecked(true);
    // Styles on overlay 2, the note, are copied to the note's text box too.
    for (const QFont &f : {e.labWaterMark[2]->font(), e.txtNote->font()}) {
        EXPECT_TRUE(f.bold() && f.italic() && f.strikeOut());
        EXPECT_EQ(f.pointSizeF(), 36);
        EXPECT_EQ(f.family(), QStringLiteral("黑体"));
    }
}

TEST_F(EditorTest, BordersAppearanceAndColours)
{
    frm图像编辑 &e = editor();
    picture_tools::OverlayLabel *mark = e.labWaterMark[1];
    // The 3D option is enabled only while the border is on.
    e.cheBorder[1]->setChecked(true);
    EXPECT_EQ(mark->borderStyle(), 1);
    EXPECT_TRUE(e.che3DBorder[1]->isEnabled());
    e.che3DBorder[1]->setChecked(true);
    EXPECT_EQ(mark->appearance(), 1);
    // Turning the border off greys out 3D but leaves the tick and the appearance as they were.
    e.cheBorder[1]->setChecked(false);
    EXPECT_EQ(mark->borderStyle(), 0);
    EXPECT_FALSE(e.che3DBorder[1]->isEnabled());
    EXPECT_TRUE(e.che3DBorder[1]->isChecked());
    EXPECT_EQ(mark->appearance(), 1);

    // The fake colour dialog hands out these answers in order, one per request.
    env().dialogs.colorAnswers = {0x0000FFu, 0x00FF00u};
    e.cmdSetFontColor_Click(1);
    // Picking a background colour makes the label opaque and unticks "无背景色".
    e.cmdSetBackColor_Click(1);
    EXPECT_EQ(mark->foreColour(), 0x0000FFu);
    EXPECT_EQ(mark->backColour(), 0x00FF00u);
    EXPECT_FALSE(mark->transparentBack());
    EXPECT_FALSE(e.cheBackStyle[1]->isChecked());

    e.cheUnderline[1]->setChecked(true);
    // Toggling 3D must not drop the colours or the underline already set.
    for (bool on : {false, true, false}) {
        e.che3DBorder[1]->setChecked(on);
        EXPECT_EQ(mark->appearance(), on ? 1 : 0);
        EXPECT_EQ(mark->foreColour(), 0x0000FFu);
        EXPECT_EQ(mark->backColour(), 0x00FF00u);
        EXPECT_TRUE(mark->font().underline());
    }

    // A later tick of "无背景色" makes it transparent with its colour kept.
    e.cheBackStyle[1]->setChecked(true);
    EXPECT_TRUE(mark->transparentBack());
    EXPECT_EQ(mark->backColour(), 0x00FF00u);
}

TEST_F(EditorTest, ACancelledColourDialogChangesNothing)
{
    frm图像编辑 &e = editor();
    picture_tools::OverlayLabel *mark = e.labWaterMark[0];
    const quint32 back = mark->backColour(), noteBack = e.labWaterMark[2]->backColour();
    // Only one answer is queued. The second and third requests count as cancelled and must leave
    // colours and the transparency tick untouched.
    env().dialogs.colorAnswers = {0x123456u};
    e.cmdSetFontColor_Click(0);
    e.cmdSetBackColor_Click(2); // cancelled
    e.cmdSetBackColor_Click(0); // cancelled
    EXPECT_EQ(e.labWaterMark[2]->backColour(), noteBack);
    EXPECT_TRUE(e.cheBackStyle[0]->isChecked());
    EXPECT_TRUE(mark->transparentBack());
    EXPECT_EQ(mark->backColour(), back);
    EXPECT_EQ(mark->foreColour(), 0x123456u);
    // The dialog opens on the colour chosen last.
    ASSERT_EQ(env().dialogs.colorRequests.size(), 3u);
    EXPECT_EQ(env().dialogs.colorRequests[2], 0x123456u);
}

TEST_F(EditorTest, ClearingAWaterMarkPutsItAtTheRestartPoint)
{
    frm图像编辑 &e = editor();
    // The label takes the trimmed text and shows.
    e.txtMark[0]->setText(QStringLiteral(" 水印 "));
    EXPECT_EQ(e.labWaterMark[0]->text(), QStringLiteral("水印"));
    EXPECT_FALSE(e.labWaterMark[0]->isHidden());
    e.cmdClearText_Click(0);
    e.cmdClearText_Click(1);
    EXPECT_EQ(e.txtMark[0]->text(), QString());
    EXPECT_TRUE(e.labWaterMark[0]->isHidden());
    // The restart point in twips is a quarter of the frame's width plus its x, plus 100, and half
    // its height plus its y, plus 100. It is compared after platform::tw conversion.
    const int left = twips(e.shaCut->width()) / 4 + twips(e.shaCut->x()) + 100;
    const int top = twips(e.shaCut->height()) / 2 + twips(e.shaCut->y()) + 100;
    for (int i : {0, 1})
        EXPECT_EQ(e.labWaterMark[i]->pos(), QPoint(platform::tw(left), platform::tw(top)));
}

TEST_F(EditorTest, ClosingTheNotePanelResetsTheNoteTool)
{
    frm图像编辑 &e = editor();
    e.labMyText->setText(QStringLiteral("0"));
    e.picAddText->show();
    e.labWaterMark[2]->show();
    // Closing the note panel keeps the note itself on show. It resets the tool marker to "1" and
    // the button key to "AddText".
    e.cmdCloseAddText_Click();
    EXPECT_TRUE(e.picAddText->isHidden());
    EXPECT_FALSE(e.labWaterMark[2]->isHidden());
    EXPECT_EQ(e.labMyText->text(), QStringLiteral("1"));
    EXPECT_EQ(frm图像编辑::buttonKey(e.imgText), QStringLiteral("AddText"));

    // The picture-border tick sets the picture image's border style.
    e.chePicBorder->setChecked(true);
    EXPECT_EQ(e.imgAddPic->borderStyle(), 1);
}

// The note's panel lies whole on the work area, left of the canvas's scroll bar, with its text
// box whole inside it, at the design size and in a wider window.
TEST_F(EditorTest, TheNotePanelLiesClearOfTheCanvasScrollBar)
{
    frm图像编辑 &e = editor();
    e.imgText_Click();
    ASSERT_FALSE(e.picAddText->isHidden());
    struct Case {
        int wider;    // pixels added to the window's width
        int noteWidth; // the note's width in twips, 0: as the note tool set it
    };
    // Three cases: the design size, a window 300 pixels wider, and a note set 8996 twips wide.
    for (const Case c : {Case{0, 0}, Case{300, 0}, Case{0, 8996}}) {
        SCOPED_TRACE(c.wider);
        SCOPED_TRACE(c.noteWidth);
        e.resize(e.width() + c.wider, e.height());
        e.Form_Resize();
        if (c.noteWidth)
            e.sliWidth->setValue(c.noteWidth); // the text box follows the note's width
        // Both rectangles are mapped to window coordinates, because the panel and the bar have
        // different parents.
        const QRect panel(e.picAddText->mapTo(&e, QPoint(0, 0)), e.picAddText->size());
        const QRect bar(e.vscr1->mapTo(&e, QPoint(0, 0)), e.vscr1->size());
        EXPECT_FALSE(panel.intersects(bar));
        EXPECT_LT(panel.right(), bar.left());
        EXPECT_TRUE(e.picFrame->rect().contains(e.picAddText->geometry()));
        for (const QWidget *c : e.picAddText->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(e.picAddText->rect().contains(c->geometry())) << c->metaObject()->className();
    }
}

// The watermark panel's size boxes show a size with decimals whole ("15.75", not its tail), and
// its note stands whole above the close button, at 96 DPI and at 120 DPI (1.25 device pixels a
// pixel).
TEST_F(EditorTest, TheWaterMarkPanelShowsItsSizesAndItsNoteWhole)
{
    frm图像编辑 &e = editor();
    // The form is shown so that layout and rendering use real sizes.
    e.show();
    e.imgAddWaterMark_Click();
    e.imgText_Click();
    ASSERT_FALSE(e.picSetWaterMark->isHidden());
    // At start-up the first overlay's size reads "15.75".
    EXPECT_EQ(e.cobFontSize[0]->currentText(), QStringLiteral("15.75"));
    e.cobFontSize[2]->setCurrentText(QStringLiteral("15.75"));
    for (const qreal ratio : {1.0, 1.25}) {
        SCOPED_TRACE(ratio);
        // Renders a widget into an image at the given device pixel ratio on a white background, so
        // the check compares what is drawn at 96 and 120 DPI.
        const auto shown = [ratio](QWidget *w) {
            QImage image(w->size() * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            w->render(&image);
            return image;
        };
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            QLineEdit *box = e.cobFontSize[i]->lineEdit();
            ASSERT_NE(box, nullptr);
            // A text that fits its box shows the same whether the box looks at its start or its end.
            box->home(false);
            const QImage atStart = shown(box);
            box->end(false);
            EXPECT_TRUE(shown(box) == atStart) << box->text().toStdString() << " does not show whole";
        }
    }
    // The note is found by its text, as the panel's labels carry no other marker.
    QLabel *note = nullptr;
    for (QLabel *l : e.picSetWaterMark->findChildren<QLabel *>())
        if (l->text() == ed::WaterMarkNote())
            note = l;
    ASSERT_NE(note, nullptr);
    // The note must be at least as tall as its wrapped text needs at its width.
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    // No line runs into the note's bottom edge, as a line cut there would.
    for (const qreal ratio : {1.0, 1.25}) {
        QImage image(note->size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        note->render(&image);
        // Counts dark pixels (lightness under 160) in the bottom two rows. Any ink there means a
        // line was cut by the edge.
        int ink = 0;
        for (int y = image.height() - 2; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixelColor(x, y).lightness() < 160 ? 1 : 0;
        EXPECT_EQ(ink, 0) << ratio;
    }
    // The note ends at or above the close button's top.
    EXPECT_LE(note->geometry().bottom(), e.cmdCloseWaterMark->geometry().top());
    for (const QWidget *c : e.picSetWaterMark->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(e.picSetWaterMark->rect().contains(c->geometry())) << c->metaObject()->className();
    // Saves the laid-out window as an image for viewing.
    testsupport::saveShot(&e, QStringLiteral("editor_watermarks"));
}

TEST_F(EditorTest, Screenshot)
{
    frm图像编辑 &e = editor();
    e.show();
    // Each shot is taken with a different set of panels open. The help panel is toggled and closed
    // before the watermark and size panels are shown.
    e.cmdHelp_Click();
    testsupport::saveShot(&e, QStringLiteral("editor_help"));
    e.cmdHelp_Click();
    e.cmdCloseHelp_Click();
    e.txtMark[0]->setText(QStringLiteral("水印一"));
    e.picSetWaterMark->show();
    e.cmdOtherSize_Click();
    testsupport::saveShot(&e, QStringLiteral("editor_panels"));
}

} // namespace
