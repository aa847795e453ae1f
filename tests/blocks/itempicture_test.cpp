// The item-picture dialog against the in-process stand-in's picture service, with the item
// size prompt standing in by name.
#include "blocks/frm上传宝贝图片.h"
#include "tests/blocks/upload_fixture.h"

using blockstest::imageBytes;
using testsupport::saveShot;

namespace {

// Three picture addresses, each closed by the "{,}" separator; handOver puts them in field 1, and
// a test that changes one picture expects only that entry to change.
const QString kAddresses = QStringLiteral("http://a/0.jpg{,}http://a/1.jpg{,}http://a/2.jpg{,}");
// One "width,height" entry per picture, in the same order as kAddresses; an upload rewrites only
// the chosen entry, with the size actually sent.
const QString kSizes = QStringLiteral("500,500{,}400,300{,}320,240{,}");
// Entry 1 is empty and entry 2 holds text, so handing over picture 2 shows an existing description
// in the box.
const QString kTexts = QStringLiteral("零{,}{,}旧的说明{,}");

} // namespace

class ItemPictureTest : public blockstest::UploadTest {
protected:
    void SetUp() override
    {
        UploadTest::SetUp();
        // The item size prompt: the recommended choice sets 500 x 500; either choice crops.
        platform::windows::add(QStringLiteral("frm宝贝图片尺寸设置"), {[this](int) {
                                                                      // Copied before any change, so prompted holds
                                                                      // exactly what the dialog passed; for the 800 x 1200
                                                                      // picture that is seven entries: "3", the proposed
                                                                      // 600 x 900 at 2 and 3, the source file at 4 and the
                                                                      // crop file at 5.
                                                                      prompted = gstrCropPara.toList();
                                                                      // With promptAnswers false the prompt returns
                                                                      // without showing the crop window, which plays a
                                                                      // cancelled prompt.
                                                                      if (!promptAnswers)
                                                                          return;
                                                                      // The recommended choice overwrites the proposed
                                                                      // size with 500 x 500; otherwise the dialog's own
                                                                      // proposal is cropped to.
                                                                      if (recommended) {
                                                                          gstrCropPara(2) = QStringLiteral("500");
                                                                          gstrCropPara(3) = QStringLiteral("500");
                                                                      }
                                                                      platform::windows::Show(QStringLiteral("frm图像剪裁"));
                                                                  },
                                                                  {}, [] { return false; }, [] { return true; }});
        // The dialog sets gintDlgState to 1 only when it changed something, so each test starts it
        // at 0 and reads it afterwards.
        gintDlgState = 0;
    }
    void TearDown() override
    {
        // Unloading the dialog and removing the prompt keeps one test's window and registration
        // out of the next.
        frm上传宝贝图片::unload();
        platform::windows::remove(QStringLiteral("frm宝贝图片尺寸设置"));
        UploadTest::TearDown();
    }
    // Fills gstrPagePara as the caller would: slot 0 the picture number, slots 1 to 3 the address,
    // size and description lists.
    static void handOver(int picture)
    {
        gstrPagePara.Erase();
        gstrPagePara.ReDim(3);
        gstrPagePara(0) = QString::number(picture);
        gstrPagePara(1) = kAddresses;
        gstrPagePara(2) = kSizes;
        gstrPagePara(3) = kTexts;
    }

    QStringList prompted;
    bool promptAnswers = true;
    bool recommended = true;
};

// Picks no file, so OK has nothing to upload and only the description list may change.
TEST_F(ItemPictureTest, ANewDescriptionAloneChangesOnlyTheDescriptions)
{
    handOver(2);
    run<frm上传宝贝图片>([&](frm上传宝贝图片 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("上传宝贝图片"));
        EXPECT_EQ(d.txtBBText->Text(), QStringLiteral("旧的说明"));
        EXPECT_TRUE(d.imgView->isHidden()); // the current picture is not previewed
        // The surrounding spaces are trimmed before storing, as the expected "新的说明" in entry 2
        // shows.
        d.txtBBText->setText(QStringLiteral("  新的说明 "));
        saveShot(&d, QStringLiteral("itempicture"));
        d.cmdOK_Click();
    });
    EXPECT_TRUE(uploadCalls().empty());
    EXPECT_EQ(gintDlgState, 1);
    EXPECT_EQ(gstrPagePara(1), kAddresses);
    EXPECT_EQ(gstrPagePara(2), kSizes);
    // Only entry 2 is replaced; entries 0 and 1 and the closing separator stay as handed over.
    EXPECT_EQ(gstrPagePara(3), QStringLiteral("零{,}{,}新的说明{,}"));
    EXPECT_FALSE(frm上传宝贝图片::exists());

    // OK with nothing changed leaves the state at 0.
    gintDlgState = 0;
    handOver(1);
    run<frm上传宝贝图片>([&](frm上传宝贝图片 &d) { d.cmdOK_Click(); });
    EXPECT_EQ(gintDlgState, 0);
    EXPECT_EQ(gstrPagePara(3), kTexts);
}

TEST_F(ItemPictureTest, AWidePictureIsCroppedToTheChosenSizeAndUploaded)
{
    // At 800 pixels wide this picture is over the 600 that PickRulesByType takes as it is, so
    // picking it brings up the size prompt.
    const QString wide = localFile(QStringLiteral("wide.JPG"), imageBytes(800, 1200, "JPG"));
    // Runs once for each prompt choice, since they lead to different crop sizes, previews and size
    // entries.
    for (const bool rec : {true, false}) {
        SCOPED_TRACE(rec);
        recommended = rec;
        prompted.clear();
        gintDlgState = 0;
        handOver(1);
        env().dialogs.openAnswers.push_back(wide);
        run<frm上传宝贝图片>([&](frm上传宝贝图片 &d) {
            d.cmdSearchPic_Click();
            ASSERT_EQ(prompted.size(), 7);
            EXPECT_EQ(prompted[0], QStringLiteral("3"));
            EXPECT_EQ(prompted[2], QStringLiteral("600"));
            EXPECT_EQ(prompted[3], QStringLiteral("900"));
            EXPECT_EQ(prompted[4], wide);
            EXPECT_EQ(prompted[5], frm上传宝贝图片::cropFile());
            EXPECT_EQ(d.labUploadPath->text(), frm上传宝贝图片::cropFile());
            // The preview fits into 150 x 150: 500 x 500 fills it, while 600 x 900 scales to 100 x
            // 150 and is centred at x = (150 - 100) / 2 = 25.
            EXPECT_EQ(d.imgView->size(), rec ? QSize(150, 150) : QSize(100, 150));
            EXPECT_EQ(d.imgView->pos(), rec ? QPoint(0, 0) : QPoint(25, 0));
            if (!rec)
                saveShot(&d, QStringLiteral("itempicture_picked"));
            d.cmdOK_Click();
        });
        EXPECT_EQ(gintDlgState, 1);
        // Entry 1 becomes the address built from the uploaded p1.jpg; entries 0 and 2 keep their
        // handed-over values.
        EXPECT_EQ(gstrPagePara(1), QStringLiteral("http://a/0.jpg{,}") + addressOf(QStringLiteral("p1.jpg"))
                                       + QStringLiteral("{,}http://a/2.jpg{,}"));
        // The size entry records the cropped size sent, not the 800 x 1200 of the picked file.
        EXPECT_EQ(gstrPagePara(2), rec ? QStringLiteral("500,500{,}500,500{,}320,240{,}")
                                       : QStringLiteral("500,500{,}600,900{,}320,240{,}"));
        EXPECT_EQ(gstrPagePara(3), kTexts);
        ASSERT_FALSE(uploadCalls().empty());
        EXPECT_EQ(uploadCalls().back().arg(3), QStringLiteral("wwwgoods"));
        EXPECT_EQ(uploadCalls().back().arg(7), QStringLiteral("商品图片"));
        // Decoding the uploaded bytes shows that the cropped file, not the original, was sent.
        EXPECT_EQ(QImage::fromData(uploadCalls().back().bytes(8)).size(), rec ? QSize(500, 500) : QSize(600, 900));
    }
}

TEST_F(ItemPictureTest, PickRulesByType)
{
    // 600 KB is over the 500K limit, so this file is refused with a message and nothing is taken
    // into the boxes.
    const QString bigGif = localFile(QStringLiteral("big.gif"), QByteArray(600 * 1024, 'x'));
    const QString tall = localFile(QStringLiteral("tall.jpg"), imageBytes(600, 2000, "JPG"));
    const QString png = localFile(QStringLiteral("small.png"), imageBytes(40, 30, "PNG"));
    handOver(0);
    run<frm上传宝贝图片>([&](frm上传宝贝图片 &d) {
        env().dialogs.openAnswers.push_back(bigGif);
        d.cmdSearchPic_Click();
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("错误！文件：") + bigGif + QStringLiteral(" 的大小超出500K！"));
        EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
        EXPECT_EQ(d.txtPic->Text(), QString());
        EXPECT_EQ(d.labUploadPath->text(), QString());

        // 600 pixels wide: taken as it is, whatever its height; previewed at most 150 x 150.
        env().dialogs.openAnswers.push_back(tall);
        d.cmdSearchPic_Click();
        EXPECT_TRUE(prompted.isEmpty());
        EXPECT_EQ(d.labUploadPath->text(), tall);
        EXPECT_EQ(d.labPicW->text(), QStringLiteral("600"));
        EXPECT_EQ(d.labPicH->text(), QStringLiteral("2000"));
        // 600 x 2000 scaled to a height of 150 gives a width of 600 * 150 / 2000 = 45.
        EXPECT_EQ(d.imgView->size(), QSize(45, 150));

        // A .png is measured too, so that its size entry is its own size.
        env().dialogs.openAnswers.push_back(png);
        d.cmdSearchPic_Click();
        EXPECT_EQ(d.labUploadPath->text(), png);
        EXPECT_EQ(d.labPicW->text() + "," + d.labPicH->text(), QStringLiteral("40,30"));
        d.cmdOK_Click();
    });
    // Entry 0 takes the PNG's measured 40 x 30 in place of 500,500.
    EXPECT_EQ(gstrPagePara(2), QStringLiteral("40,30{,}400,300{,}320,240{,}"));
}

TEST_F(ItemPictureTest, DescriptionSentCutStoredWhole)
{
    const QString png = localFile(QStringLiteral("p.png"), imageBytes(40, 30, "PNG"));
    const QString d45 = QString(45, QChar(u'字'));
    // Each pair is typed text and the description sent: 45 characters are cut to 27 plus "...", 30
    // go whole, and blanks send the default "商品图片".
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral(" ") + d45, QString(27, QChar(u'字')) + QStringLiteral("...")},
        {QString(30, QChar(u'x')), QString(30, QChar(u'x'))},
        {QStringLiteral("   "), QStringLiteral("商品图片")},
    };
    for (const auto &[typed, sent] : cases) {
        handOver(0);
        env().dialogs.openAnswers.push_back(png);
        run<frm上传宝贝图片>([&](frm上传宝贝图片 &d) {
            d.cmdSearchPic_Click();
            d.txtBBText->setText(typed);
            d.cmdOK_Click();
        });
        EXPECT_EQ(uploadCalls().back().arg(7), sent);
        // Whatever is sent, the stored entry 0 is the typed text trimmed, whole.
        EXPECT_EQ(blocks::ItemList::split(gstrPagePara(3)).item(0), typed.trimmed());
    }
}

TEST_F(ItemPictureTest, FailedUploadKeepsTheAddressAndSizeAndStaysOpen)
{
    uploadAnswer = QStringLiteral("Error_0002");
    const QString png = localFile(QStringLiteral("p.png"), imageBytes(40, 30, "PNG"));
    handOver(1);
    env().dialogs.openAnswers.push_back(png);
    run<frm上传宝贝图片>([&](frm上传宝贝图片 &d) {
        d.cmdSearchPic_Click();
        d.txtBBText->setText(QStringLiteral("说明"));
        d.cmdOK_Click();
        // After a failure the dialog stays open, not busy, with OK enabled and the picked file
        // still pending, so OK can be pressed again.
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.busyShown());
        EXPECT_TRUE(d.cmdOK->isEnabled());
        EXPECT_EQ(d.labUploadPath->text(), png);
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("图片上传失败！请您稍后再试...\r"));
        EXPECT_EQ(env().messageBox.shown[0].title, QString());
        // A success answer naming p2.jpg, whose address then lands in entry 1.
        uploadAnswer = QStringLiteral("OK_0001_78{,}2024a{,}p2.jpg{,}");
        d.cmdOK_Click(); // uploads the pending picture again
    });
    // Two calls: the failed one and the retry made by the second OK.
    EXPECT_EQ(uploadCalls().size(), 2u);
    EXPECT_EQ(gintDlgState, 1);
    EXPECT_EQ(blocks::ItemList::split(gstrPagePara(1)).item(1), addressOf(QStringLiteral("p2.jpg")));
    EXPECT_EQ(gstrPagePara(2), QStringLiteral("500,500{,}40,30{,}320,240{,}"));
    EXPECT_EQ(gstrPagePara(3), QStringLiteral("零{,}说明{,}旧的说明{,}"));
}

TEST_F(ItemPictureTest, CancelledPromptOrCropLeavesNothingPending)
{
    const QString wide = localFile(QStringLiteral("w.bmp"), imageBytes(900, 300, "BMP"));
    for (const bool cancelPrompt : {true, false}) {
        // The first pass declines at the prompt; the second gets through the prompt but has the
        // crop window cancel.
        promptAnswers = !cancelPrompt;
        cropAnswers = cancelPrompt;
        handOver(0);
        env().dialogs.openAnswers.push_back(wide);
        run<frm上传宝贝图片>([&](frm上传宝贝图片 &d) {
            d.cmdSearchPic_Click();
            // The picked file stays in txtPic, but nothing is pending for upload, so the later OK
            // sends nothing and leaves fields 1 and 2 as handed over.
            EXPECT_EQ(d.labUploadPath->text(), QString());
            EXPECT_EQ(d.txtPic->Text(), wide);
            d.cmdOK_Click();
        });
        EXPECT_TRUE(uploadCalls().empty());
        EXPECT_EQ(gstrPagePara(1), kAddresses);
        EXPECT_EQ(gstrPagePara(2), kSizes);
    }
}
