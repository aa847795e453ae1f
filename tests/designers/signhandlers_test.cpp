// The sign designer's editing handlers, driven through its controls: what each stores in the
// working lists, which pages it rebuilds, and how the pickers hand pictures back.
#include "designer_fixture.h"
#include "core/picturefile.h"
#include "page_parser/market.h"
#include "platform/testing/fakes.h"
#include "sign_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace signfixture;
using platform::fakes::FakeBrowserPage;

namespace {

// Same helper as in the editing-rules tests: the domain as a QString, so addresses here follow the
// constant.
QString D() { return QString::fromUtf16(lumeth::market::kDomain.data(), lumeth::market::kDomain.size()); }

// Registers fake windows for the material pickers and the picture space, and drives the designer's
// controls against the fixture's recorded environment.
class SignHandlersTest : public SignDesignerTest {
protected:
    void TearDown() override
    {
        // Every window name added by picker, space or a test is removed, so a fake does not carry
        // over into the next test.
        for (const QString &n : registered)
            platform::windows::remove(n);
        SignDesignerTest::TearDown();
    }

    // A material picker that hands back `choice` ("" = cancelled) and remembers what it saw.
    void picker(const QString &name, const QString &choice)
    {
        // Remembered so TearDown can remove it.
        registered << name;
        // The first callback, taking an int, runs when the window is shown: it records name,
        // labSCURL and gintSCFrom, then writes choice into labBackPicURL unless choice is empty,
        // which leaves it as it was; the other three callbacks do nothing or return fixed answers.
        platform::windows::add(name, {[this, name, choice](int) {
                                          opened << name + QStringLiteral(" ") + core::signdesigner::labSCURL.value() + QStringLiteral(" ")
                                                  + QString::number(gintSCFrom);
                                          if (!choice.isEmpty())
                                              core::signdesigner::labBackPicURL.set(choice);
                                      },
                                      [] {}, [] { return false; }, [] { return true; }});
    }

    // The picture space in pick mode: hands back a picture when `address` is not empty.
    void space(const QString &address, const QString &w, const QString &h)
    {
        registered << QStringLiteral("frmMyUploadFiles");
        platform::windows::add(QStringLiteral("frmMyUploadFiles"), {[this, address, w, h](int) {
                                                                        // The parameters and state are captured as the
                                                                        // handler set them before showing the window, so
                                                                        // tests can check the request, for example slot 0
                                                                        // "1" and state 2.
                                                                        spaceRequest = gstrSpacePara.toList();
                                                                        spaceState = gintDlgState;
                                                                        // An empty address leaves the parameters and state
                                                                        // untouched, which the handler treats as a cancel.
                                                                        if (address.isEmpty())
                                                                            return;
                                                                        // Slots 1 to 3 receive address, width and height,
                                                                        // and state 1 marks that a picture was chosen.
                                                                        gstrSpacePara(1) = address;
                                                                        gstrSpacePara(2) = w;
                                                                        gstrSpacePara(3) = h;
                                                                        gintDlgState = 1;
                                                                    },
                                                                    [] {}, [] { return false; }, [] { return true; }});
    }

    // Only the first three columns of an upload row are compared.
    QStringList row(const frm店铺招牌设置 &f, int r) { return f.rec.mstrPendingUpload.row(r).mid(0, 3); }
    // A row waiting for upload: flag "1", the local path, an empty third column.
    static QStringList marked(const QString &path) { return {QStringLiteral("1"), path, QString()}; }
    // A row with nothing to upload, as left after a web address is chosen.
    static QStringList cleared() { return {QString(), QString(), QString()}; }

    // The cast holds because the fixture's browsers use FakeBrowserPage; the count grows by one
    // for each page reload.
    int reloads(platform::WebBrowser *w) { return static_cast<FakeBrowserPage *>(w->page())->reloads; }
    // Message boxes the fake shows, in the order shown; tests may clear it.
    std::vector<platform::fakes::ShownMessage> &messages() { return env().messageBox.shown; }

    // opened collects what the picker saw; spaceRequest is the parameter list at the moment the
    // picture space opened.
    QStringList registered, opened, spaceRequest;
    // Stays -1 until the picture space is opened.
    int spaceState = -1;
};

} // namespace

TEST_F(SignHandlersTest, TextsAndMarginsAreStoredAsTyped)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        // Reload counts are taken first so each check only needs the count to grow.
        const int text = reloads(f.webPic1), preview = reloads(f.webPic);
        // Setting the text fires the change handler, which stores the page form and rebuilds both
        // the text page and the preview.
        f.txtTxt[0]->setPlainText(QStringLiteral("a b\nc"));
        EXPECT_EQ(f.rec.mstrShopNameText[0], u"a&nbsp;b<br />c");
        EXPECT_GT(reloads(f.webPic1), text);
        EXPECT_GT(reloads(f.webPic), preview);

        // A letter typed after "12": one warning, the last number back, stored untrimmed.
        f.txtBJS[1]->setText(QStringLiteral(" 12"));
        // Stored untrimmed, yet the guide line is placed 12 pixels below the sign's top, so the
        // number is read trimmed.
        EXPECT_EQ(f.rec.mstrSubtitleStyle[1], u" 12");
        EXPECT_EQ(f.picViewLineS[1]->y(), f.picSign->y() + 12);
        EXPECT_TRUE(f.picViewLineS[1]->isHidden()); // moved, not shown
        // The letter is refused: one exclamation message, and the box goes back to " 12", so the
        // entry never sees it.
        f.txtBJS[1]->setText(QStringLiteral(" 12a"));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, u"输入错误！边距必须为数字。");
        EXPECT_EQ(messages()[0].icon(), platform::vbExclamation);
        EXPECT_EQ(messages()[0].title, u"提示");
        EXPECT_EQ(f.txtBJS[1]->text(), u" 12");
        EXPECT_EQ(f.rec.mstrSubtitleStyle[1], u" 12");

        // An emptied box stays empty; the entry keeps the last margin.
        f.txtBJZ[0]->setText(QString());
        // Emptying the box also warns, which is the second message, but the box is left empty and
        // the entry keeps its "30".
        EXPECT_EQ(messages().size(), 2u);
        EXPECT_EQ(f.txtBJZ[0]->text(), u"");
        EXPECT_EQ(f.rec.mstrShopNameStyle[2], u"30");
        // "5x" typed into the emptied box gives back the last number it held.
        f.txtBJZ[0]->setText(QStringLiteral("5x"));
        // The last number the box held is remembered across the emptying, so "5x" brings back
        // "30", not "".
        EXPECT_EQ(f.txtBJZ[0]->text(), u"30");

        // Guide lines: shown where the margins are, hidden again.
        f.chkShowViewLine[1]->setChecked(true);
        // Ticking the box for the subtitle shows both of its guide lines.
        EXPECT_FALSE(f.picViewLineS[1]->isHidden());
        EXPECT_FALSE(f.picViewLineZ[1]->isHidden());
        // The left-margin line sits 30 pixels right of the sign, matching the stored margin.
        EXPECT_EQ(f.picViewLineZ[1]->x(), f.picSign->x() + 30);
        // Unticking hides both lines again.
        f.chkShowViewLine[1]->setChecked(false);
        EXPECT_TRUE(f.picViewLineS[1]->isHidden());
        EXPECT_TRUE(f.picViewLineZ[1]->isHidden());
    });
}

TEST_F(SignHandlersTest, StylesGoIntoTheirEntries)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        // Picking by text avoids depending on where "48" sits in the list; the size goes to entry
        // 3.
        f.cobFontSize[0]->setCurrentIndex(f.cobFontSize[0]->findText(QStringLiteral("48")));
        EXPECT_EQ(f.rec.mstrShopNameStyle[3], u"48");
        const int text = reloads(f.webPic1);
        // Editing the combo's text stores it as well and rebuilds the text page.
        f.cobFontSize[0]->setEditText(QStringLiteral("17")); // a typed size counts too
        EXPECT_EQ(f.rec.mstrShopNameStyle[3], u"17");
        EXPECT_GT(reloads(f.webPic1), text);
        // The font type is stored as its index as a string, at entry 7 of the subtitle.
        f.cobFontType[1]->setCurrentIndex(3);
        EXPECT_EQ(f.rec.mstrSubtitleStyle[7], u"3");
        // Underline and strikethrough are stored as "1" at entries 8 and 9.
        f.cheUnderline[0]->setChecked(true);
        f.cheStrikethru[0]->setChecked(true);
        EXPECT_EQ(f.rec.mstrShopNameStyle[8], u"1");
        EXPECT_EQ(f.rec.mstrShopNameStyle[9], u"1");
        // The font name is stored as the item's text, not its index.
        f.cobFont[1]->setCurrentIndex(0);
        EXPECT_EQ(f.rec.mstrSubtitleStyle[4], f.cobFont[1]->itemText(0));
        // The site option goes to entry 1 of the site options as "1" or "0".
        f.cheSiteURL->setChecked(true);
        EXPECT_EQ(f.rec.mstrSiteOptions[1], u"1");
        EXPECT_FALSE(file(QStringLiteral("picview1.html")).contains(QStringLiteral("www.*.kestrune.example")));
        f.cheSiteURL->setChecked(false);
        EXPECT_EQ(f.rec.mstrSiteOptions[1], u"0");
    });
}

TEST_F(SignHandlersTest, ColoursComeFromTheDialogAndACancelChangesNothing)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        // Answers are used one per dialog in order; nullopt stands for a cancel. The bytes come
        // back reversed, so 0xFF0000 is written as #0000FF.
        env().dialogs.colorAnswers = {0xFF0000u /* blue: the high byte */, std::nullopt, 0x0000FFu, std::nullopt};
        // OK is disabled first so the test can see the chosen colour enable it.
        f.cmdOK->setEnabled(false);
        f.cmdSetFontColor[0]->click();
        EXPECT_EQ(f.labColor[0]->text(), u"#0000FF");
        EXPECT_EQ(f.rec.mstrShopNameStyle[5], u"#0000FF");
        EXPECT_TRUE(f.cmdOK->isEnabled());
        f.cmdOK->setEnabled(false);
        // A cancel leaves both the label and the entry empty and does not enable OK.
        f.cmdSetBackColor[0]->click(); // cancelled
        EXPECT_EQ(f.labColorB[0]->text(), u"");
        EXPECT_EQ(f.rec.mstrShopNameStyle[6], u"");
        EXPECT_FALSE(f.cmdOK->isEnabled());
        // The dialog opens on the last colour chosen.
        EXPECT_EQ(env().dialogs.colorRequests.back(), 0xFF0000u);

        // The third answer, 0x0000FF, reversed gives #FF0000 at entry 3 of the marquee.
        f.cmdSetRollFontColor->click(); // the marquee's colour rebuilds the preview only
        EXPECT_EQ(f.rec.mstrMarquee[3], u"#FF0000");
        // The fourth answer is a cancel, so the marquee keeps its colour.
        f.cmdSetRollFontColor->click(); // cancelled
        EXPECT_EQ(f.rec.mstrMarquee[3], u"#FF0000");
    });
}

TEST_F(SignHandlersTest, ArtEffectBringsTheBackgroundColourBack)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        // 0x336699 with its bytes reversed is stored as #996633.
        env().dialogs.colorAnswers = {0x336699u};
        f.cmdSetBackColor[1]->click();
        EXPECT_EQ(f.rec.mstrSubtitleStyle[6], u"#996633");
        // Effect index 2 disables the background-style box.
        f.cobTX1[1]->setCurrentIndex(2);
        EXPECT_FALSE(f.cheBackStyle[1]->isEnabled());
        f.cobTX1[1]->setCurrentIndex(0); // start-up left it disabled: "无" enables it
        EXPECT_TRUE(f.cheBackStyle[1]->isEnabled());
        // Ticking the background style clears the background colour from both the label and the
        // entry.
        f.cheBackStyle[1]->setChecked(true);
        EXPECT_EQ(f.labColorB[1]->text(), u"");
        EXPECT_EQ(f.rec.mstrSubtitleStyle[6], u"");

        // Effect 1 unticks and disables the box and brings back #996633, the colour chosen before
        // it was cleared; entry 10 holds the effect as "1".
        f.cobTX1[1]->setCurrentIndex(1);
        EXPECT_FALSE(f.cheBackStyle[1]->isChecked());
        EXPECT_FALSE(f.cheBackStyle[1]->isEnabled());
        EXPECT_EQ(f.labColorB[1]->text(), u"#996633");
        EXPECT_EQ(f.rec.mstrSubtitleStyle[6], u"#996633");
        EXPECT_EQ(f.rec.mstrSubtitleStyle[10], u"1");

        // Back to no effect: the box is enabled again but stays unticked, and entry 10 returns to
        // "0".
        f.cobTX1[1]->setCurrentIndex(0);
        EXPECT_TRUE(f.cheBackStyle[1]->isEnabled());
        EXPECT_FALSE(f.cheBackStyle[1]->isChecked());
        EXPECT_EQ(f.rec.mstrSubtitleStyle[10], u"0");
    });
}

TEST_F(SignHandlersTest, SearchBoxMarginsAndShopAddress)
{
    auto c = cells();
    // Record cell 13 is replaced with the search-box fields; "12" and "30" are the top and left
    // margins, and 98 is what the top margin is corrected to below.
    c[13] = items({"1", "12", "30", "0", "98", "0", "770", "关键字", "", ""});
    open(join(c), [&](frm店铺招牌设置 &f) {
        // While typing, the value is only trimmed and stored; no range check and no message.
        f.txtBJH->setText(QStringLiteral(" 120 "));
        EXPECT_EQ(f.rec.mstrSearchBox[1], u"120"); // trimmed, unchecked while typing
        EXPECT_TRUE(messages().empty());
        // Leaving the box applies CorrectSearchMargin: an information message, and 120 becomes 98
        // in both the box and the entry.
        f.txtBJH_LostFocus();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, u"搜索框上边距大于范围值，将自动修正为其最大范围值。");
        EXPECT_EQ(messages()[0].icon(), platform::vbInformation);
        EXPECT_EQ(f.txtBJH->text(), u"98");
        EXPECT_EQ(f.rec.mstrSearchBox[1], u"98");
        // A non-number is corrected to the minimum, 0.
        f.txtBJH->setText(QStringLiteral("abc"));
        f.txtBJH_LostFocus();
        EXPECT_EQ(f.rec.mstrSearchBox[1], u"0");

        // The left-margin box refuses letters at once: the text stays, the part from the first
        // non-digit ("a5") is selected, and the entry keeps "30".
        f.txtBJW->setText(QStringLiteral("4a5"));
        ASSERT_EQ(messages().size(), 3u);
        EXPECT_EQ(messages()[2].text, u"输入有误：此处必须输入数字！");
        EXPECT_EQ(f.txtBJW->text(), u"4a5");
        EXPECT_EQ(f.txtBJW->selectedText(), u"a5");
        EXPECT_EQ(f.rec.mstrSearchBox[2], u"30");
        // An emptied left-margin box stores "0".
        f.txtBJW->setText(QString());
        EXPECT_EQ(f.rec.mstrSearchBox[2], u"0");

        // Hidden search box: margins are stored, the preview stays.
        f.optSearch[1]->setChecked(true);
        // Hiding the search box stores "0" at entry 0.
        EXPECT_EQ(f.rec.mstrSearchBox[0], u"0");
        // While the box is hidden, margin changes are stored but do not rebuild the preview.
        const int preview = reloads(f.webPic);
        f.txtBJW->setText(QStringLiteral("40"));
        EXPECT_EQ(f.rec.mstrSearchBox[2], u"40");
        EXPECT_EQ(reloads(f.webPic), preview);
        // The keyword is stored trimmed at entry 7.
        f.txtKeyTxt->setText(QStringLiteral(" 新品 "));
        EXPECT_EQ(f.rec.mstrSearchBox[7], u"新品");

        // The shop address is normalised only on leaving the box, then stored at entry 8.
        f.txtShopURL->setText(QStringLiteral("HTTP://Shop1.") + D().toUpper() + QStringLiteral("/"));
        f.txtShopURL_LostFocus();
        EXPECT_EQ(f.rec.mstrSearchBox[8], QStringLiteral("http://shop1.") + D());
        const size_t before = messages().size();
        // A rejected address is still stored as its normalised text; the critical message is shown
        // and the whole box is selected for retyping.
        f.txtShopURL->setText(QStringLiteral("http://shop1.") + D() + QStringLiteral("/x"));
        f.txtShopURL_LostFocus();
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back().icon(), platform::vbCritical);
        EXPECT_EQ(f.rec.mstrSearchBox[8], QStringLiteral("http://shop1.") + D() + QStringLiteral("x"));
        EXPECT_EQ(f.txtShopURL->selectedText(), f.txtShopURL->text());
        EXPECT_EQ(reloads(f.webPic), preview); // addresses rebuild nothing
    });
}

TEST_F(SignHandlersTest, MarqueeFavouritesAndHeightMode)
{
    auto c = cells();
    // Cell 14 holds the marquee: "0" for off, its text, speed "5" and colour.
    c[14] = items({"0", "欢迎", "5", "#00FF00"});
    open(join(c), [&](frm店铺招牌设置 &f) {
        ASSERT_TRUE(f.optTxt[1]->isChecked());
        // Speed index 8 is stored as "9", index plus one, and choosing a speed turns the marquee
        // on: entry 0 "1" and the on button ticked.
        f.cobSpeed->setCurrentIndex(8);
        EXPECT_EQ(f.rec.mstrMarquee[2], u"9");
        EXPECT_EQ(f.rec.mstrMarquee[0], u"1");
        EXPECT_TRUE(f.optTxt[0]->isChecked());
        // Marquee text is stored trimmed at entry 1.
        f.txtRoll->setText(QStringLiteral(" 新品上市 "));
        EXPECT_EQ(f.rec.mstrMarquee[1], u"新品上市");
        // Turning favourites off stores "0" at entry 6 of the sign picture.
        f.optFavorites[1]->setChecked(true);
        EXPECT_EQ(f.rec.mstrSignPicture[6], u"0");
        // The favourites code is stored trimmed at entry 5.
        f.txtFavoritesCode->setText(QStringLiteral(" http://fav.example/y "));
        EXPECT_EQ(f.rec.mstrSignPicture[5], u"http://fav.example/y");

        // The height mode only shows or hides picTBDH; the written record is compared to prove
        // nothing is stored.
        const QString before = designers::WriteSignRecord(f.rec);
        f.optHMode[0]->setChecked(true);
        EXPECT_TRUE(f.picTBDH->isHidden());
        f.optHMode[1]->setChecked(true);
        EXPECT_FALSE(f.picTBDH->isHidden());
        EXPECT_EQ(designers::WriteSignRecord(f.rec), before);
    });
}

TEST_F(SignHandlersTest, BackgroundPictureFromEachSource)
{
    picker(QStringLiteral("frm素材"), QStringLiteral("http://mb.kestrune.example/sc/b1.jpg"));
    space(QStringLiteral("http://img.kestrune.example/u/space.jpg"), QStringLiteral("950"), QStringLiteral("150"));
    open(record(), [&](frm店铺招牌设置 &f) {
        // The path comes back padded with blanks, as a dialog might return it.
        env().dialogs.openAnswers = {QStringLiteral(" /home/u/back.jpg "), std::nullopt};
        // OK is disabled so the test can see choosing a file enable it.
        f.cmdOK->setEnabled(false);
        f.cmdSearchBJ->click();
        EXPECT_EQ(env().dialogs.openRequests[0].filter, u"图像文件(*.jpg;*.gif;*.bmp;*.png)|*.jpg;*.gif;*.bmp;*.png");
        // The box shows the path as returned while the entry and the upload row take it trimmed.
        EXPECT_EQ(f.txtBJ->text(), u" /home/u/back.jpg ");
        EXPECT_EQ(f.rec.mstrSignPicture[2], u"/home/u/back.jpg");
        EXPECT_EQ(row(f, 1), marked(QStringLiteral("/home/u/back.jpg")));
        EXPECT_TRUE(f.cmdOK->isEnabled());
        // The cancelled dialog was opened on the box's text; nothing changes.
        f.cmdSearchBJ->click(); // cancelled
        EXPECT_EQ(env().dialogs.openRequests[1].fileName, u" /home/u/back.jpg ");
        EXPECT_EQ(row(f, 1), marked(QStringLiteral("/home/u/back.jpg")));

        // The library picker is opened with its address and the number 2; the chosen web address
        // is stored and upload row 1 is cleared, as nothing local is left to send.
        f.CmdBJSC->click();
        EXPECT_EQ(opened, QStringList{QStringLiteral("frm素材 http://mb.kestrune.example/shop/sc01/bj0.aspx 2")});
        EXPECT_EQ(f.rec.mstrSignPicture[2], u"http://mb.kestrune.example/sc/b1.jpg");
        EXPECT_EQ(row(f, 1), cleared());

        // The picture space is asked with slot 0 "1" and state 2; its address replaces the
        // background in both pages.
        f.cmdInputBJ->click();
        EXPECT_EQ(spaceRequest, QStringList({"1", "", "", "", "", "", ""}));
        EXPECT_EQ(spaceState, 2);
        EXPECT_EQ(f.rec.mstrSignPicture[2], u"http://img.kestrune.example/u/space.jpg");
        EXPECT_TRUE(file(QStringLiteral("picview1.html")).contains(QStringLiteral("http://img.kestrune.example/u/space.jpg")));
        EXPECT_TRUE(file(QStringLiteral("picview.html")).contains(QStringLiteral("http://img.kestrune.example/u/space.jpg")));

        // The default comes from the fixture record; the upload row is cleared.
        f.cmdDefault->click();
        EXPECT_EQ(f.rec.mstrSignPicture[2], u"http://t/back.jpg");
        EXPECT_EQ(row(f, 1), cleared());
    });
}

// Text under a picture's name, an empty file and a cut-off JPEG chosen as the sign's background:
// each is refused with the message naming it, and the background and its upload stay as they were.
TEST_F(SignHandlersTest, ABackgroundFileThatIsNoPictureIsRefused)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.jpg"));
    // A whole 400 by 300 JPEG, written to compare with the refused files.
    testsupport::writeBytes(whole, testsupport::imageBytes(400, 300, "JPG"));
    open(record(), [&](frm店铺招牌设置 &f) {
        // For each refused file, the written record and upload row taken before the click must
        // come back unchanged, and the message must be the one core builds for that path.
        for (const auto &[name, path] : testsupport::writeNonPictures(dir.path())) {
            const QString before = designers::WriteSignRecord(f.rec);
            const QStringList pending = row(f, 1);
            env().dialogs.openAnswers = {path};
            f.cmdSearchBJ->click();
            ASSERT_FALSE(messages().empty()) << name;
            EXPECT_EQ(messages().back().text, core::notPictureMessage(path)) << name;
            EXPECT_EQ(designers::WriteSignRecord(f.rec), before) << name;
            EXPECT_EQ(row(f, 1), pending) << name;
        }
        // After every refusal a whole picture is still accepted and marked for upload.
        env().dialogs.openAnswers = {whole}; // a whole picture is still taken
        f.cmdSearchBJ->click();
        EXPECT_EQ(f.rec.mstrSignPicture[2], whole);
        EXPECT_EQ(row(f, 1), marked(whole));
    });
}

TEST_F(SignHandlersTest, CancelledPickersKeepALocalFileMarked)
{
    // A picker that hands nothing back and a picture space that is cancelled.
    picker(QStringLiteral("frm素材1"), QString());
    space(QString(), QString(), QString());
    open(record(), [&](frm店铺招牌设置 &f) {
        // A local animation goes to entry 4 of the sign options and marks upload row 2.
        env().dialogs.openAnswers = {QStringLiteral("/home/u/bg.gif")};
        f.cmdSearchBJDH->click();
        EXPECT_EQ(f.rec.mstrSignOptions[4], u"/home/u/bg.gif");
        EXPECT_EQ(row(f, 2), marked(QStringLiteral("/home/u/bg.gif")));
        f.cmdOK->setEnabled(false);
        // A cancelled library picker still enables OK, while the file and its row stay.
        f.cmdBJDHSC->click();
        EXPECT_TRUE(f.cmdOK->isEnabled()); // enabled in any case
        // A cancelled picture space empties the path box but keeps the entry and the row.
        f.txtBJDH->setText(QStringLiteral("x"));
        f.cmdInputBJDH->click();
        EXPECT_EQ(f.txtBJDH->text(), u"");
        EXPECT_EQ(f.rec.mstrSignOptions[4], u"/home/u/bg.gif");
        EXPECT_EQ(row(f, 2), marked(QStringLiteral("/home/u/bg.gif")));

        // Hiding cancels the upload, showing marks it again.
        f.optBackGif[1]->setChecked(true);
        // Hiding stores "0" at entry 5 and clears only the row's flag; the path stays, so showing
        // again can mark it once more.
        EXPECT_EQ(f.rec.mstrSignOptions[5], u"0");
        EXPECT_EQ(row(f, 2), QStringList({QString(), QStringLiteral("/home/u/bg.gif"), QString()}));
        f.optBackGif[0]->setChecked(true);
        EXPECT_EQ(row(f, 2), marked(QStringLiteral("/home/u/bg.gif")));

        // A new animation chosen while hidden is shown.
        f.optBackGif[1]->setChecked(true);
        env().dialogs.openAnswers = {QStringLiteral("/home/u/bg2.gif")};
        // Choosing a file while hidden switches the animation to shown, "1" at entry 5, and marks
        // the new path.
        f.cmdSearchBJDH->click();
        EXPECT_TRUE(f.optBackGif[0]->isChecked());
        EXPECT_EQ(f.rec.mstrSignOptions[5], u"1");
        EXPECT_EQ(row(f, 2), marked(QStringLiteral("/home/u/bg2.gif")));

        // The default: applied once, then only the path box is emptied.
        f.cmdDefaultBJDH->click();
        // The default address replaces the local file and clears the row.
        EXPECT_EQ(f.rec.mstrSignOptions[4], u"http://t/bg.gif");
        EXPECT_EQ(row(f, 2), cleared());
        const int preview = reloads(f.webPic);
        f.txtBJDH->setText(QStringLiteral("y"));
        // The second click finds the default already set: only the path box is emptied and the
        // preview is not reloaded.
        f.cmdDefaultBJDH->click();
        EXPECT_EQ(f.txtBJDH->text(), u"");
        EXPECT_EQ(reloads(f.webPic), preview);
    });
}

TEST_F(SignHandlersTest, ForegroundAnimationsTakeTheirSize)
{
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("a.gif")), png = dir.filePath(QStringLiteral("b.png")),
                  bad = dir.filePath(QStringLiteral("c.gif"));
    QImage img(88, 31, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // Same fallback as in the editing-rules tests: BMP content under a .gif name still measures 88
    // by 31.
    ASSERT_TRUE(img.save(gif, "GIF") || img.save(gif, "BMP"));
    ASSERT_TRUE(img.save(png, "PNG"));
    QFile b(bad);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("no picture");
    b.close();
    // The picker's answer carries a 120x60 size in its name.
    picker(QStringLiteral("frm素材2"), QStringLiteral("http://mb.kestrune.example/velk/abc_120x60.gif"));
    open(record(), [&](frm店铺招牌设置 &f) {
        // The library choice goes to slot 0, with the size read from the file name.
        f.cmdQJDHSC->click();
        EXPECT_EQ(opened.last(), u"frm素材2 http://mb.kestrune.example/velk/sc01/qjdh01.aspx 2");
        EXPECT_EQ(f.rec.mstrForeAnim.row(0).mid(1, 3), QStringList({"http://mb.kestrune.example/velk/abc_120x60.gif", "120", "60"}));

        // The three answers are used by the three clicks below, in order.
        env().dialogs.openAnswers = {gif, png, bad};
        // The GIF is measured at 88 by 31, marked for upload as row 3, and the small page uses the
        // width.
        f.cmdSearchQJDH->click();
        EXPECT_EQ(f.rec.mstrForeAnim.row(0).mid(1, 3), QStringList({gif, "88", "31"}));
        EXPECT_EQ(row(f, 3), marked(gif));
        EXPECT_TRUE(file(QStringLiteral("pic.html")).contains(QStringLiteral("width=\"88\"")));
        // The PNG is not measured and takes the maximum, 150 by 68.
        f.cmdSearchQJDH->click();
        EXPECT_EQ(f.rec.mstrForeAnim.row(0).mid(1, 3), QStringList({png, "150", "68"}));
        // The text file is refused with a file-type message, and both the slot and row 3 keep the
        // PNG.
        f.cmdSearchQJDH->click(); // not a picture: refused, the slot unchanged
        EXPECT_EQ(messages().back().text, u"不支持此文件类型上传。");
        EXPECT_EQ(messages().back().title, u"提示");
        EXPECT_EQ(f.rec.mstrForeAnim.row(0).mid(1, 3), QStringList({png, "150", "68"}));
        EXPECT_EQ(row(f, 3), marked(png));

        // The second animation: hidden at first, its link and state follow the list.
        f.cobDH->setCurrentIndex(1);
        // The second animation starts hidden and its path box is empty.
        EXPECT_TRUE(f.optTopGif[1]->isChecked());
        EXPECT_EQ(f.txtQJDH->text(), u"");
        // The link is stored trimmed in column 7 of row 1 only; row 0 keeps its empty link.
        f.txtDHLink->setText(QStringLiteral(" http://shop1.example/a "));
        EXPECT_EQ(f.rec.mstrForeAnim(1, 7), u"http://shop1.example/a");
        EXPECT_EQ(f.rec.mstrForeAnim(0, 7), u"");
        // The same picker answer fills row 1 with its address and 120 by 60, sets "1" in column 0
        // and switches the radio to shown.
        f.cmdQJDHSC->click(); // a library name without a size keeps the old one
        EXPECT_EQ(f.rec.mstrForeAnim.row(1).mid(0, 4), QStringList({"1", "http://mb.kestrune.example/velk/abc_120x60.gif", "120", "60"}));
        EXPECT_TRUE(f.optTopGif[0]->isChecked());

        // Switching back shows slot 0's own link, which is empty.
        f.cobDH->setCurrentIndex(0);
        EXPECT_EQ(f.txtDHLink->text(), u"");
        // Hiding slot 0 writes "0" and unflags row 3 but keeps the PNG path; showing flags it
        // again.
        f.optTopGif[1]->setChecked(true);
        EXPECT_EQ(f.rec.mstrForeAnim(0, 0), u"0");
        EXPECT_EQ(row(f, 3), QStringList({QString(), png, QString()}));
        f.optTopGif[0]->setChecked(true);
        EXPECT_EQ(row(f, 3), marked(png));
    });
}

TEST_F(SignHandlersTest, HowToUploadOpensTheTutorialByName)
{
    // Registered so TearDown removes it.
    registered << QStringLiteral("frm如何上传店铺招牌");
    int shown = 0;
    // Counts only the times the window is shown modally.
    platform::windows::add(QStringLiteral("frm如何上传店铺招牌"), {[&](int mode) { shown += mode == platform::windows::modal; }, [] {},
                                                             [] { return false; }, [] { return true; }});
    open(record(), [&](frm店铺招牌设置 &f) {
        const QString before = designers::WriteSignRecord(f.rec);
        // Both buttons are clicked; the count ends at one and the record is unchanged.
        f.cmdHowtoupload->click();
        f.cmdCreateSite->click();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(designers::WriteSignRecord(f.rec), before);
    });
}

namespace {

// Types text into the focused control key by key; "\n" is the Enter key.
void type(QWidget *w, const QString &text)
{
    // Focus comes first so the control receives the keys as it would from the keyboard.
    w->setFocus();
    for (const QChar c : text) {
        // A letter maps to Qt::Key_A to Key_Z by its upper-case offset from 'A'; "\n" maps to
        // Key_Return and anything else is unknown.
        const int key = c == QLatin1Char('\n') ? Qt::Key_Return : c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : Qt::Key_unknown;
        // Enter carries "\r" as its text, as a real Return key does.
        const QString t = c == QLatin1Char('\n') ? QStringLiteral("\r") : QString(c);
        // A key code is sent only for ASCII letters and Enter, otherwise 0, so a digit such as "4"
        // travels only as the event text "4".
        QKeyEvent press(QEvent::KeyPress, c.isLetter() && c.unicode() < 128 ? key : (c == QLatin1Char('\n') ? key : 0), Qt::NoModifier, t);
        QApplication::sendEvent(w, &press);
        // The release repeats the press's key and text.
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, t);
        QApplication::sendEvent(w, &release);
    }
}

} // namespace

TEST_F(SignHandlersTest, ANewUsersFirstSign)
{
    // The picture space hands back star.gif at 100 by 40.
    space(QStringLiteral("http://img.kestrune.example/u/wwwshop/star.gif"), QStringLiteral("100"), QStringLiteral("40"));
    open(record(), [&](frm店铺招牌设置 &f) {
        // The window is shown so the key events and the screenshot act on a visible form.
        f.show();
        // Selecting everything makes the typed text replace the record's text.
        f.txtTxt[0]->selectAll();
        // The Enter key becomes a line break in the box, which is stored as <br />.
        type(f.txtTxt[0], QStringLiteral("Tea House\nfine leaves"));
        EXPECT_EQ(f.rec.mstrShopNameText[0], u"Tea&nbsp;House<br />fine&nbsp;leaves");

        // 0x0080FF with its bytes reversed is stored as #FF8000.
        env().dialogs.colorAnswers = {0x0080FFu};
        f.cmdSetFontColor[0]->click();
        f.cobTX1[0]->setCurrentIndex(2);
        f.txtBJS[0]->selectAll();
        // The digits arrive as text only and are stored at entry 1 as "40".
        type(f.txtBJS[0], QStringLiteral("40"));

        env().dialogs.openAnswers = {QStringLiteral("/home/u/pictures/sign.jpg")};
        f.cmdSearchBJ->click();
        f.cobDH->setCurrentIndex(1);
        // Slot 1 takes the picture-space address at 100 by 40 and is shown; row 4 is cleared as
        // the picture is already on the web.
        f.cmdInputQJDH->click();
        f.chkShowViewLine[0]->setChecked(true);
        testsupport::saveShot(&f, QStringLiteral("signdesigner_edited"));

        EXPECT_EQ(f.rec.mstrShopNameStyle[1], u"40");
        EXPECT_EQ(f.rec.mstrShopNameStyle[5], u"#FF8000");
        EXPECT_EQ(f.rec.mstrShopNameStyle[10], u"2");
        EXPECT_EQ(f.rec.mstrSignPicture[2], u"/home/u/pictures/sign.jpg");
        EXPECT_EQ(row(f, 1), marked(QStringLiteral("/home/u/pictures/sign.jpg")));
        EXPECT_EQ(f.rec.mstrForeAnim.row(1).mid(0, 4), QStringList({"1", "http://img.kestrune.example/u/wwwshop/star.gif", "100", "40"}));
        EXPECT_EQ(row(f, 4), cleared());
        EXPECT_TRUE(f.optTopGif[0]->isChecked());

        const QString textPage = file(QStringLiteral("picview1.html"));
        EXPECT_TRUE(textPage.contains(QStringLiteral("Tea&nbsp;House<br />fine&nbsp;leaves")));
        EXPECT_TRUE(textPage.contains(QStringLiteral("file:///home/u/pictures/sign.jpg")));
        EXPECT_TRUE(file(QStringLiteral("picview.html")).contains(QStringLiteral("http://img.kestrune.example/u/wwwshop/star.gif")));
        EXPECT_TRUE(file(QStringLiteral("pic.html")).contains(QStringLiteral("width=\"100\" height=\"40\"")));

        // The record written back carries the edits.
        const QString written = designers::WriteSignRecord(f.rec);
        // The separators "{,}" and "[,]" seen in the written record are among the sequences
        // refused in typed text below.
        EXPECT_TRUE(written.contains(QStringLiteral("Tea&nbsp;House<br />fine&nbsp;leaves{,}")));
        EXPECT_TRUE(written.contains(QStringLiteral("1[,]http://img.kestrune.example/u/wwwshop/star.gif[,]100[,]40[,]")));
    });
}

TEST_F(SignHandlersTest, TypedTextsThatWouldBreakTheRecordAreRefusedOnApply)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        // The record as opened passes and shows no message.
        EXPECT_TRUE(f.CheckTypedTexts());
        EXPECT_TRUE(messages().empty());
        struct Case {
            std::function<void()> type;
            const char16_t *sequence;
        } cases[] = {
            {[&] { f.txtTxt[1]->setPlainText(QStringLiteral("a{,}b")); }, u"{,}"},
            {[&] { f.txtRoll->setText(QStringLiteral("x</F>")); }, u"</F>"},
            {[&] { f.txtKeyTxt->setText(QStringLiteral("{*k")); }, u"{*"},
            {[&] { f.txtDHLink->setText(QStringLiteral("http://a/[,]b")); }, u"[,]"},
        };
        // Each case types one refused sequence, expects the check to fail with a message naming
        // that sequence, then resets all four boxes to "ok" so the next case holds only its own.
        for (const Case &c : cases) {
            c.type();
            EXPECT_FALSE(f.CheckTypedTexts());
            EXPECT_EQ(messages().back().text, QStringLiteral("您输入的文字中含有不允许使用的字符：") + QString::fromUtf16(c.sequence));
            // The text is not silently changed; the user mends it.
            f.txtTxt[1]->setPlainText(QStringLiteral("ok"));
            f.txtRoll->setText(QStringLiteral("ok"));
            f.txtKeyTxt->setText(QStringLiteral("ok"));
            f.txtDHLink->setText(QStringLiteral("ok"));
        }
        // With every box mended the check passes again.
        EXPECT_TRUE(f.CheckTypedTexts());
    });
}

TEST_F(SignHandlersTest, LeavingABoxForAnotherControlCorrectsItButAMessageBoxDoesNot)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        f.txtBJH->setText(QStringLiteral("500"));
        // A focus loss caused by another window taking focus, as when a message box opens, must
        // not correct the box.
        QFocusEvent toMessage(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(f.txtBJH, &toMessage);
        EXPECT_EQ(f.txtBJH->text(), u"500");
        // Moving to another control with Tab corrects 500 down to 60, the top of this record's
        // range, in both the box and the entry.
        QFocusEvent toControl(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f.txtBJH, &toControl);
        EXPECT_EQ(f.txtBJH->text(), u"60");
        EXPECT_EQ(f.rec.mstrSearchBox[1], u"60");
    });
}

TEST_F(SignHandlersTest, ForegroundDefaultAndPictureSpace)
{
    auto c = cells();
    // Slot 0 starts hidden with a 300 by 200 picture; items five to seven are the default address
    // and size the default button puts in.
    c[12] = animRow({"0", "http://img.kestrune.example/a0.gif", "300", "200", "http://t/d0.gif", "90", "30", "", "150", "68"});
    space(QStringLiteral("http://img.kestrune.example/u/wwwshop/s.gif"), QStringLiteral("300"), QStringLiteral("100"));
    open(join(c), [&](frm店铺招牌设置 &f) {
        ASSERT_TRUE(f.optTopGif[1]->isChecked());
        // The default is applied and the slot is switched to shown.
        f.cmdDefaultQJDH->click();
        EXPECT_EQ(f.rec.mstrForeAnim.row(0).mid(0, 4), QStringList({"1", "http://t/d0.gif", "90", "30"})); // and shown
        EXPECT_TRUE(f.optTopGif[0]->isChecked());
        const int preview = reloads(f.webPic);
        f.txtQJDH->setText(QStringLiteral("x"));
        // A second click finds the default already in place: only the path box is emptied and
        // nothing is reloaded.
        f.cmdDefaultQJDH->click(); // already the default: only the path box
        EXPECT_EQ(f.txtQJDH->text(), u"");
        EXPECT_EQ(reloads(f.webPic), preview);

        // The picture-space result is stored at 300 by 100, while the small page draws it at 150
        // by 50, the fit worked out for 300 by 100.
        f.cmdInputQJDH->click();
        EXPECT_EQ(f.rec.mstrForeAnim.row(0).mid(1, 3), QStringList({"http://img.kestrune.example/u/wwwshop/s.gif", "300", "100"}));
        // The small preview fits it into 150 x 68; the stored size stays.
        EXPECT_TRUE(file(QStringLiteral("pic.html")).contains(QStringLiteral("width=\"150\" height=\"50\"")));
        EXPECT_TRUE(file(QStringLiteral("pic.html")).contains(QStringLiteral("#EBE9EE")));
    });
}

TEST_F(SignHandlersTest, NothingFiresWhileStartUpFillsTheControls)
{
    auto c = cells();
    // The style carries margins "abc" and "3x", and the search box an out-of-range 500, a
    // non-number "y" and an address outside the domain: start-up must store them as they are,
    // without messages.
    c[5] = items(style(QStringLiteral("abc"), QStringLiteral("3x"), QStringLiteral("36"), QStringLiteral("宋体"), QStringLiteral("#FF0000")));
    c[13] = items({"1", "500", "y", "0", "98", "0", "770", "关键字", "http://shop1.elsewhere.example/", ""});
    open(join(c), [&](frm店铺招牌设置 &f) {
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(f.txtBJS[0]->text(), u"abc");
        EXPECT_EQ(f.rec.mstrShopNameStyle[1], u"abc");
        // A box that never held a number: one warning, and it is emptied.
        f.txtBJS[0]->setText(QStringLiteral("abcd"));
        EXPECT_EQ(messages().size(), 1u);
        EXPECT_EQ(f.txtBJS[0]->text(), u"");
        EXPECT_EQ(f.rec.mstrShopNameStyle[1], u"abc");
        messages().clear();
        // Start-up corrected neither the margin nor the address, and the background row is not
        // marked.
        EXPECT_EQ(f.rec.mstrSearchBox[1], u"500");
        EXPECT_EQ(f.rec.mstrSearchBox[8], u"http://shop1.elsewhere.example/");
        EXPECT_EQ(f.rec.mstrPendingUpload.row(1).mid(0, 3), cleared());
    });
}

// Typing faster than the browsers load: while a page's reload is loading, the keystrokes change
// the record at once and fold into one build of the page after that load, which writes the page
// as every keystroke's build would have written it last.
TEST_F(SignHandlersTest, TypingFoldsTheBuildsIntoOneAfterTheLoadingPage)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        auto *text = static_cast<FakeBrowserPage *>(f.webPic1->page());
        auto *preview = static_cast<FakeBrowserPage *>(f.webPic->page());
        // Both loads are finished first so no page is loading; holdReloads then keeps each later
        // reload loading until finishLoad.
        text->finishLoad();
        preview->finishLoad();
        text->holdReloads = preview->holdReloads = true;
        const int textBefore = text->reloads, previewBefore = preview->reloads;

        // Nothing is loading, so the first change builds and reloads at once.
        f.txtTxt[1]->clear(); // the subtitle: the first change builds and reloads at once
        EXPECT_EQ(preview->reloads, previewBefore + 1);
        EXPECT_EQ(text->reloads, textBefore + 1);
        QString typed;
        // 320 letters, a to z repeated.
        for (int i = 0; i < 320; ++i)
            typed += QChar(u'a' + i % 26);
        // Each keystroke updates the record, but with the reloads still loading the pages are
        // neither rebuilt nor reloaded.
        type(f.txtTxt[1], typed);
        EXPECT_EQ(f.rec.mstrSubtitleText[0], typed); // the record follows every keystroke
        EXPECT_EQ(preview->reloads, previewBefore + 1);
        EXPECT_EQ(text->reloads, textBefore + 1);
        EXPECT_FALSE(file(QStringLiteral("picview.html")).contains(typed.left(30))); // not built yet

        // The loads end: one build and reload each, of the whole text; then nothing more.
        preview->finishLoad();
        text->finishLoad();
        EXPECT_EQ(preview->reloads, previewBefore + 2);
        EXPECT_EQ(text->reloads, textBefore + 2);
        EXPECT_TRUE(file(QStringLiteral("picview.html")).contains(typed));
        EXPECT_TRUE(file(QStringLiteral("picview1.html")).contains(typed));
        EXPECT_TRUE(f.rec.mstrSignPreviewBody[0].contains(typed));
        // Finishing again starts nothing, as no build is waiting.
        preview->finishLoad();
        text->finishLoad();
        EXPECT_EQ(preview->reloads, previewBefore + 2);

        // What waits is built before the record is handed back.
        type(f.txtTxt[1], QStringLiteral("xyz"));
        EXPECT_FALSE(f.rec.mstrSignPreviewBody[0].contains(typed + QStringLiteral("xyz")));
        // Quitting builds what waits before handing the record back through gstrDlgPara.
        f.cmdQuit_Click();
        EXPECT_TRUE(gstrDlgPara(1).contains(typed + QStringLiteral("xyz")));
    });
}
