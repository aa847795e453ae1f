// The category-picture maker opened by name as the main window opens it, with fake browsers, a
// fake page snapshot and the in-process stand-in's picture service.
#include "designers/frm宝贝分类制作.h"
#include "designers/frm宝贝分类链接.h"

#include "core/globals.h"
#include "core/mainform.h"
#include "core/paths.h"
#include "core/picturefile.h"
#include "core/picturespace.h"
#include "designers/categorypage.h"
#include "designers/registry.h"
#include "platform/gbk.h"
#include "platform/gui/browser.h"
#include "platform/gui/pagesnapshot.h"
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "tests/support/standin_use.h"
#include "tests/support/test_support.h"
#include "tools/standin/picture_service.h"
#include "tools/standin/standin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::FormBase;

namespace {

// The name the maker is registered and shown under; TearDown removes it.
const QString kName = QStringLiteral("frm宝贝分类制作");

// Combines AppTest's fakes with a standIn that serves the picture service and records each upload.
class CategoryMakerTest : public testsupport::AppTest, protected testsupport::StandInUse {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The account's user, password digest and host label are copied into the globals below.
        const standin::Account account = bob();
        standIn.addAccount(account);
        standin::installPictureService(standIn);
        // Overrides the upload operation to record "arg 7|arg 6|byte count of arg 8" and answer
        // uploadReply, so a test can change the reply before it opens the maker.
        standIn.setHandler(QStringLiteral("shopimgser001"), QStringLiteral("UploadFile03"), [this](const standin::Call &c) {
            uploads << c.arg(7) + QLatin1Char('|') + c.arg(6) + QLatin1Char('|') + QString::number(c.bytes(8).size());
            return uploadReply;
        });
        ASSERT_TRUE(startStandIn());

        gUserName = account.user;
        gstrUserPath = core::paths::userDir(gUserName);
        // The temp and cache folders are made up front; the album-list test later expects F01.dat
        // in the cache folder.
        ASSERT_TRUE(QDir().mkpath(core::paths::userTempDir(gstrUserPath)));
        ASSERT_TRUE(QDir().mkpath(core::paths::userCacheDir(gstrUserPath)));
        gstrDomain = QStringLiteral(".kestrune.example");
        // Account row: column 5 holds the password digest, 6 the host label, 7 the stamp "0" that
        // an upload may replace, and 10 the user.
        gstrUserInfo = StrArray::table(1, 25);
        gstrUserInfo(0, 5) = account.passwordMd5;
        gstrUserInfo(0, 6) = account.hostLabel;
        gstrUserInfo(0, 7) = QStringLiteral("0");
        gstrUserInfo(0, 10) = account.user;
        // The fake screen's fonts decide the default; 华文彩云 is present here, so the maker selects
        // it.
        env().screen.fontNames = {QStringLiteral("Arial"), QStringLiteral("宋体"), QStringLiteral("华文彩云"), QStringLiteral("黑体")};
        designers::registerWindows();
        // Registers a fake upload-space window whose last callback counts unloads; an upload
        // unloads it only while no album list is loaded.
        platform::windows::add(QStringLiteral("frmMyUploadFiles"), {{}, {}, [] { return true; }, [this] {
                                                                       ++spaceUnloads;
                                                                       return true;
                                                                   }});
        // Records each capture request and answers a dark green image of the requested size; with
        // failSnapshot set it fills the error and answers a null image. The previous snapshotter
        // is kept for TearDown.
        previousSnapshotter = platform::gui::setPageSnapshotter([this](const platform::gui::SnapshotRequest &r, QString *error) {
            snapshots.push_back(r);
            if (failSnapshot) {
                if (error)
                    *error = QStringLiteral("no engine");
                return QImage();
            }
            QImage image(r.width, r.height, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            return image;
        });
    }
    void TearDown() override
    {
        platform::gui::setPageSnapshotter(previousSnapshotter);
        // Forms are unloaded and flushed before the modal handler is cleared, since that handler
        // holds references into a finished open call.
        frm宝贝分类链接::unload();
        frm宝贝分类制作::unload();
        platform::flushUnloadedForms();
        FormBase::setModalHandler({});
        platform::windows::remove(kName);
        platform::windows::remove(QStringLiteral("frm宝贝分类链接"));
        platform::windows::remove(QStringLiteral("frmMyUploadFiles"));
        stopStandIn();
        core::mainform::resetAll();
        AppTest::TearDown();
    }

    // Opens the maker by name, modally, and runs check while it shows; link runs while the link
    // dialog shows.
    void open(const std::function<void(frm宝贝分类制作 &)> &check,
              const std::function<void(frm宝贝分类链接 &)> &link = {})
    {
        // shown proves that check actually ran; a modal show of any other form would leave it
        // false.
        bool shown = false;
        // The handler captures shown, check and link by reference, so it is only valid during this
        // call; a later open replaces it.
        FormBase::setModalHandler([&](FormBase &w) {
            if (auto *maker = dynamic_cast<frm宝贝分类制作 *>(&w)) {
                shown = true;
                check(*maker);
            } else if (auto *d = dynamic_cast<frm宝贝分类链接 *>(&w)) {
                // Counts every link dialog, even when no link check is given.
                ++linkShows;
                if (link)
                    link(*d);
            }
        });
        ASSERT_TRUE(platform::windows::Show(kName, platform::windows::modal));
        ASSERT_TRUE(shown);
    }

    static platform::fakes::FakeBrowserPage *pageOf(platform::WebBrowser *web)
    {
        // The cast holds only because the FakeBrowsers member gives the maker's browsers fake
        // pages.
        return static_cast<platform::fakes::FakeBrowserPage *>(web->page());
    }
    // The gallery page's text as the maker reads it.
    static void setGalleryText(frm宝贝分类制作 &w, const QString &text)
    {
        // Mimics the script result the maker reads: a one-entry list whose third value is the
        // gallery text.
        pageOf(w.webMB)->answer = [text](const QString &) -> std::optional<QVariant> {
            return QVariantList{QVariant(QVariantList{QStringLiteral("HTML"), QString(), text})};
        };
    }
    // The generated page is stored in GBK, so it is decoded before text checks.
    QString page() { return platform::gbk::decode(testsupport::readBytes(frm宝贝分类制作::pagePath())); }
    QStringList messages()
    {
        QStringList out;
        for (const auto &m : env().messageBox.shown)
            out << m.text;
        return out;
    }

    // Kept for the fixture's lifetime so the maker's browsers record navigations and reloads.
    platform::fakes::FakeBrowsers browsers;
    platform::gui::PageSnapshotter previousSnapshotter;
    std::vector<platform::gui::SnapshotRequest> snapshots;
    bool failSnapshot = false;
    // Every "OK_0001_" of the reply goes before its items are read, the one before the name too.
    QString uploadReply = QStringLiteral("OK_0001_s1{,}f1{,}OK_0001_n1{,}");
    QStringList uploads;
    int spaceUnloads = 0;
    int linkShows = 0;
};

// Fourteen values: picture, width, height, effect index, font, size, style, text colour, back
// colour, underline, strikethrough, top margin, left margin, text.
const QString kChoice = QStringLiteral("已选择：{{{bg1.jpg,160,50,1,宋体,24,粗体,ffff00,000000,1,0,10,20,Shoes}}}");

} // namespace

TEST_F(CategoryMakerTest, OpensWithItsDefaults)
{
    open([this](frm宝贝分类制作 &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("宝贝分类制作"));
        EXPECT_EQ(w.cobFont->currentText(), QStringLiteral("华文彩云"));
        EXPECT_EQ(w.cobFont->itemText(w.cobFont->count() - 1), QString()); // one empty entry last
        EXPECT_EQ(w.cobFont->itemText(0), QStringLiteral("黑体"));
        EXPECT_EQ(w.cobFontSize->currentText(), QStringLiteral("28"));
        EXPECT_EQ(w.cobFontType->currentText(), QStringLiteral("常规"));
        EXPECT_EQ(w.cobTX1->currentText(), QStringLiteral("艺术字2"));
        EXPECT_EQ(w.labColor->text(), QStringLiteral("#FFFFFF"));
        EXPECT_EQ(w.labColorB->text(), QStringLiteral("#FF0000"));
        EXPECT_FALSE(w.cheBackStyle->isChecked());
        EXPECT_FALSE(w.cheBackStyle->isEnabled());
        EXPECT_EQ(w.txtBJS->text(), QStringLiteral("20"));
        EXPECT_EQ(w.txtBJZ->text(), QStringLiteral("50"));
        EXPECT_EQ(w.txtW->text(), QStringLiteral("0"));
        EXPECT_EQ(w.txtH->text(), QStringLiteral("0"));
        EXPECT_FALSE(w.cmdOK->isEnabled());
        EXPECT_TRUE(w.picViewLineZ->isHidden());
        EXPECT_TRUE(w.picViewLineS->isHidden());
        // The limits beside the size boxes are the design box, 365 by 190. A 160 by 50 area is
        // centred in it: x = (365 - 160) / 2 = 102 and y = (190 - 50) / 2 = 70.
        EXPECT_EQ(w.Label3[2]->text(), QStringLiteral("≤365"));
        EXPECT_EQ(w.Label3[3]->text(), QStringLiteral("≤190"));
        EXPECT_EQ(w.picPic->geometry(), QRect(102, 70, 160, 50));

        // The gallery and the page: the page once navigated, never reloaded while loading.
        ASSERT_EQ(pageOf(w.webMB)->navigations.size(), 1u);
        EXPECT_EQ(pageOf(w.webMB)->navigations[0].toString(), QStringLiteral("http://img.kestrune.example/sc/type001.aspx"));
        ASSERT_EQ(pageOf(w.webPic)->navigations.size(), 1u);
        EXPECT_EQ(pageOf(w.webPic)->navigations[0], platform::WebBrowser::urlFor(frm宝贝分类制作::pagePath()));
        EXPECT_EQ(pageOf(w.webPic)->reloads, 0);
        // Before any change the page has an empty background and a glow in the default red back
        // colour.
        EXPECT_TRUE(page().contains(QStringLiteral("background=\"\">")));
        EXPECT_TRUE(page().contains(QStringLiteral("FILTER: glow(color=#FF0000,strength=3)")));

        // The first change after loading rebuilds, reloads and enables the upload.
        w.txtText->setPlainText(QStringLiteral("男鞋\n女鞋"));
        EXPECT_TRUE(page().contains(QStringLiteral("男鞋<br />女鞋")));
        EXPECT_EQ(pageOf(w.webPic)->reloads, 1);
        EXPECT_TRUE(w.cmdOK->isEnabled());
        testsupport::saveShot(&w, QStringLiteral("categorymaker"));
    });
}

TEST_F(CategoryMakerTest, WithoutItsFontTheMakerTakesSongTi)
{
    // Without 华文彩云 the maker falls back to 宋体.
    env().screen.fontNames = {QStringLiteral("Arial"), QStringLiteral("宋体")};
    open([](frm宝贝分类制作 &w) {
        EXPECT_EQ(w.cobFont->currentText(), QStringLiteral("宋体"));
        EXPECT_FALSE(w.windowState() & Qt::WindowMaximized);
        // Centred on the fake 1024 by 768 screen and raised 15 pixels: 225 twips at 15 twips per
        // pixel.
        EXPECT_EQ(w.pos(), QPoint((1024 - w.width()) / 2, (768 - w.height()) / 2 - 15)); // 225 twips above the middle
    });
    // Unloaded and flushed so the next open builds a new form that reads gblnSmallScreen again.
    frm宝贝分类制作::unload();
    platform::flushUnloadedForms();
    gblnSmallScreen = true; // a small screen opens the maker maximised
    open([](frm宝贝分类制作 &w) { EXPECT_TRUE(w.windowState() & Qt::WindowMaximized); });
    // A global that later tests read, so it is reset here.
    gblnSmallScreen = false;
}

TEST_F(CategoryMakerTest, TheSizeBoxesSizeThePictureAreaWithinTheDesignBox)
{
    open([this](frm宝贝分类制作 &w) {
        // Width 500 stays in the box and the page table, but the picture area is held to 365 at x
        // 0; the browser widens to 1000.
        w.txtW->setText(QStringLiteral("500"));
        EXPECT_EQ(w.picPic->width(), 365);
        EXPECT_EQ(w.picPic->x(), 0);
        EXPECT_EQ(w.webPic->width(), 1000);
        EXPECT_EQ(w.txtW->text(), QStringLiteral("500"));
        EXPECT_TRUE(page().contains(QStringLiteral(" <table width=\"500\" ")));
        w.txtH->setText(QStringLiteral("100"));
        // Height 100 centres at y = (190 - 100) / 2 = 45.
        EXPECT_EQ(w.picPic->geometry(), QRect(0, 45, 365, 100));
        EXPECT_EQ(w.webPic->height(), 150);
        w.txtW->setText(QStringLiteral("165"));
        // Width 165 centres at x = (365 - 165) / 2 = 100.
        EXPECT_EQ(w.picPic->geometry(), QRect(100, 45, 165, 100));

        // Emptied: no warning while typing, one when the box is left.
        w.txtW->setText(QString());
        EXPECT_TRUE(messages().isEmpty());
        w.txtW_LostFocus();
        EXPECT_EQ(messages(), QStringList{QStringLiteral("输入错误！宽度必须是数字。")});
        EXPECT_EQ(env().messageBox.shown.back().icon(), platform::vbExclamation);
        // Non-digit text warns at once, unlike an emptied box, which waits for focus to leave.
        w.txtH->setText(QStringLiteral("1a"));
        EXPECT_EQ(messages().last(), QStringLiteral("输入错误！高度必须是数字。"));
    });
}

TEST_F(CategoryMakerTest, AMarginTakesNumbersOnly)
{
    open([this](frm宝贝分类制作 &w) {
        w.txtBJS->setText(QStringLiteral("30"));
        EXPECT_EQ(w.picViewLineS->y(), w.picPic->y() + 30);
        EXPECT_TRUE(w.picViewLineS->isHidden()); // moved, not shown
        EXPECT_TRUE(page().contains(QStringLiteral("height=\"30\"")));

        // Non-digits are refused and the box returns to its last good value.
        w.txtBJS->setText(QStringLiteral("30a"));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("输入错误！边距必须为数字。")});
        EXPECT_EQ(w.txtBJS->text(), QStringLiteral("30"));

        // Emptying a margin box also warns, making the second message, but the box stays empty.
        w.txtBJZ->setText(QString());
        EXPECT_EQ(messages().size(), 2);
        EXPECT_EQ(w.txtBJZ->text(), QString());

        // The guide lines show where the margins are.
        w.txtBJZ->setText(QStringLiteral("40"));
        w.chkShowViewLine->setChecked(true);
        EXPECT_FALSE(w.picViewLineZ->isHidden());
        EXPECT_FALSE(w.picViewLineS->isHidden());
        EXPECT_EQ(w.picViewLineZ->x(), w.picPic->x() + 40);
        w.chkShowViewLine->setChecked(false);
        EXPECT_TRUE(w.picViewLineZ->isHidden());
    });
}

TEST_F(CategoryMakerTest, EffectsColoursAndTheNoBackgroundBox)
{
    open([this](frm宝贝分类制作 &w) {
        // Effect index 0 enables the no-background box; checking it clears the back colour and
        // drops BACKGROUND-COLOR from the page.
        w.cobTX1->setCurrentIndex(0);
        EXPECT_TRUE(w.cheBackStyle->isEnabled());
        EXPECT_FALSE(w.cheBackStyle->isChecked());
        w.cheBackStyle->setChecked(true);
        EXPECT_EQ(w.labColorB->text(), QString());
        EXPECT_FALSE(page().contains(QStringLiteral("BACKGROUND-COLOR")));

        // A cancelled dialog changes nothing; a chosen colour fills the text while the box stays.
        w.cmdSetBackColor->click();
        EXPECT_EQ(w.labColorB->text(), QString());
        // Queued answers feed the fake colour dialog, and an empty queue acts as a cancel.
        env().dialogs.colorAnswers.push_back(quint32(0x00FF00));
        w.cmdSetBackColor->click();
        EXPECT_EQ(w.labColorB->text(), QStringLiteral("#00FF00"));
        EXPECT_TRUE(w.cheBackStyle->isChecked());
        EXPECT_TRUE(page().contains(QStringLiteral("BACKGROUND-COLOR: #00FF00; ")));
        env().dialogs.colorAnswers.push_back(quint32(0x0000FF));
        // The value has red in its low byte, so 0x0000FF shows as #FF0000.
        w.cmdSetFontColor->click();
        EXPECT_EQ(w.labColor->text(), QStringLiteral("#FF0000"));

        // Any other effect unchecks and disables the box, but the back colour chosen earlier
        // returns in the shadow filter.
        w.cobTX1->setCurrentIndex(1);
        EXPECT_FALSE(w.cheBackStyle->isChecked());
        EXPECT_FALSE(w.cheBackStyle->isEnabled());
        EXPECT_EQ(w.labColorB->text(), QStringLiteral("#00FF00"));
        EXPECT_TRUE(page().contains(QStringLiteral("FILTER: shadow(color=#00FF00)")));
    });
}

TEST_F(CategoryMakerTest, AGalleryChoiceSetsTheControls)
{
    open([this](frm宝贝分类制作 &w) {
        w.cobTX1->setCurrentIndex(0);
        setGalleryText(w, kChoice);
        w.cmdLoadBackPic->click();
        EXPECT_TRUE(messages().isEmpty());
        // The picture name is joined to the gallery's type folder to form mstrBackPic.
        EXPECT_EQ(w.mstrBackPic, QStringLiteral("http://img.kestrune.example/sc/type/bg1.jpg"));
        EXPECT_EQ(w.txtW->text(), QStringLiteral("160"));
        EXPECT_EQ(w.txtH->text(), QStringLiteral("50"));
        EXPECT_EQ(w.picPic->size(), QSize(160, 50));
        EXPECT_EQ(w.txtText->toPlainText(), QStringLiteral("Shoes"));
        // The choice's effect value 1 overrides the index 0 set just before.
        EXPECT_EQ(w.cobTX1->currentIndex(), 1);
        EXPECT_EQ(w.cobFont->currentText(), QStringLiteral("宋体"));
        EXPECT_EQ(w.cobFontSize->currentText(), QStringLiteral("24"));
        EXPECT_EQ(w.cobFontType->currentText(), QStringLiteral("粗体"));
        EXPECT_EQ(w.labColor->text(), QStringLiteral("#FFFF00"));
        EXPECT_EQ(w.labFontColor->property("colourValue").toInt(), 0x00FFFF); // yellow: red and green
        EXPECT_EQ(w.labColorB->text(), QStringLiteral("#000000"));
        EXPECT_TRUE(w.cheUnderline->isChecked());
        EXPECT_FALSE(w.cheStrikethru->isChecked());
        EXPECT_EQ(w.txtBJS->text(), QStringLiteral("10"));
        EXPECT_EQ(w.txtBJZ->text(), QStringLiteral("20"));
        // A gallery background leaves the local file box empty.
        EXPECT_TRUE(w.cmdLoadBackPic->isEnabled());
        EXPECT_TRUE(w.txtMyPic->text().isEmpty());
        const QString p = page();
        EXPECT_TRUE(p.contains(QStringLiteral("background=\"http://img.kestrune.example/sc/type/bg1.jpg\"")));
        // The margins fill the spacer cell: left 20 as its width and top 10 as its height.
        EXPECT_TRUE(p.contains(QStringLiteral("<td width=\"20\" height=\"10\"></td>")));
        EXPECT_TRUE(p.contains(QStringLiteral("FILTER: shadow(color=#000000); WIDTH: 100%; COLOR: #FFFF00")));

        // A text already typed stays; a choice of three values sets the size and background only.
        w.txtText->setPlainText(QStringLiteral("我的"));
        setGalleryText(w, QStringLiteral("{{{bg2.jpg,120,40}}}"));
        w.cmdLoadBackPic->click();
        EXPECT_EQ(w.txtText->toPlainText(), QStringLiteral("我的"));
        EXPECT_EQ(w.txtW->text(), QStringLiteral("120"));
        EXPECT_EQ(w.txtH->text(), QStringLiteral("40"));
        EXPECT_EQ(w.mstrBackPic, QStringLiteral("http://img.kestrune.example/sc/type/bg2.jpg"));
        // Values past the third keep their earlier settings: font size 24 and top margin 10 from
        // the first choice.
        EXPECT_EQ(w.cobFontSize->currentText(), QStringLiteral("24"));
        EXPECT_EQ(w.txtBJS->text(), QStringLiteral("10"));
        EXPECT_TRUE(messages().isEmpty());
    });
}

TEST_F(CategoryMakerTest, AGalleryWithoutAChoiceSaysWhy)
{
    open([this](frm宝贝分类制作 &w) {
        // Markers with nothing inside give the nothing-chosen message; text without the markers
        // gives the not-loaded message.
        setGalleryText(w, QStringLiteral("已选择：[[[]]]"));
        w.cmdLoadBackPic->click();
        setGalleryText(w, QStringLiteral("loading"));
        w.cmdLoadBackPic->click();
        // a gallery that does not answer (a script of its own keeps it busy)
        w.webMB->setScriptTimeoutMs(20);
        pageOf(w.webMB)->answer = [](const QString &) { return std::nullopt; };
        w.cmdLoadBackPic->click();
        EXPECT_EQ(messages(), (QStringList{designers::galleryNothingChosenMessage(), designers::galleryNotLoadedMessage(),
                                           platform::noAnswerMessage()}));
        // None of the three messages sets a background or disables the button.
        EXPECT_EQ(env().messageBox.shown[2].title, QStringLiteral("提示"));
        EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
        EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
        EXPECT_EQ(w.mstrBackPic, QString());
        EXPECT_TRUE(w.cmdLoadBackPic->isEnabled());
    });
    // The exact texts are pinned here because the checks above compare them only through these
    // functions.
    EXPECT_EQ(designers::galleryNothingChosenMessage(),
              QStringLiteral("您尚未选择要调用的图片或图片尚未加载完成，请您稍后再试...\r\r注：1、需要用鼠标点击图片的“选择”选项。\r\r"
                             "    2、您若已点击“选择”选项，则请稍等几秒后再点击“调用背景图”按钮。"));
    EXPECT_EQ(designers::galleryNotLoadedMessage(),
              QStringLiteral("图片数据尚未加载完成！请您稍后再试...\r\r注：您若已点击“选择”选项，则请稍等几秒后再点击此按钮。"));
}

TEST_F(CategoryMakerTest, ALocalBackground)
{
    const QString jpg = core::paths::join(installDir(), QStringLiteral("back.jpg"));
    const QString png = core::paths::join(installDir(), QStringLiteral("back.png"));
    // One 120 by 30 picture saved as JPEG and PNG, to compare how each format is taken.
    QImage image(120, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(jpg) && image.save(png));
    open([&](frm宝贝分类制作 &w) {
        // One answer per click, in order; the fourth click finds none and counts as a cancel.
        env().dialogs.openAnswers = {png, jpg, core::paths::join(installDir(), QStringLiteral("gone.jpg"))};
        w.cmdSearch->click();
        EXPECT_EQ(env().dialogs.openRequests[0].filter, QStringLiteral("图像文件(*.jpg;*.gif;*.bmp;*.png)|*.jpg;*.gif;*.bmp;*.png"));
        EXPECT_EQ(w.txtW->text(), QStringLiteral("0")); // a PNG keeps the size
        EXPECT_EQ(w.mstrBackPic, png);
        w.cmdSearch->click();
        EXPECT_EQ(w.txtW->text(), QStringLiteral("120"));
        EXPECT_EQ(w.txtH->text(), QStringLiteral("30"));
        EXPECT_EQ(w.mstrBackPic, jpg);
        w.cmdSearch->click(); // a missing file is still taken as the background
        EXPECT_EQ(w.txtW->text(), QStringLiteral("120"));
        EXPECT_TRUE(w.mstrBackPic.endsWith(QStringLiteral("gone.jpg")));
        w.cmdSearch->click(); // cancelled: nothing changes
        EXPECT_TRUE(w.mstrBackPic.endsWith(QStringLiteral("gone.jpg")));
        EXPECT_TRUE(messages().isEmpty());
    });
}

// A file that holds no picture, chosen as the background, is refused with the message naming it;
// the background stays the one chosen before.
TEST_F(CategoryMakerTest, ABackgroundFileThatIsNoPictureIsRefused)
{
    const QString jpg = core::paths::join(installDir(), QStringLiteral("back.jpg"));
    // A real 120 by 30 JPEG is chosen first so that each refusal can be checked against it.
    testsupport::writeBytes(jpg, testsupport::imageBytes(120, 30, "JPG"));
    open([&](frm宝贝分类制作 &w) {
        env().dialogs.openAnswers = {jpg};
        w.cmdSearch->click();
        ASSERT_EQ(w.mstrBackPic, jpg);
        // Each non-picture gets the message naming it and leaves mstrBackPic, the file box and the
        // width as the JPEG set them.
        for (const auto &[name, path] : testsupport::writeNonPictures(installDir())) {
            env().dialogs.openAnswers = {path};
            w.cmdSearch->click();
            ASSERT_FALSE(messages().isEmpty()) << name;
            EXPECT_EQ(messages().last(), core::notPictureMessage(path)) << name;
            EXPECT_EQ(w.mstrBackPic, jpg) << name;
            EXPECT_EQ(w.txtMyPic->text(), jpg) << name;
            EXPECT_EQ(w.txtW->text(), QStringLiteral("120")) << name;
        }
    });
}

TEST_F(CategoryMakerTest, SavesThePictureAreaAsAJpeg)
{
    open([this](frm宝贝分类制作 &w) {
        w.txtW->setText(QStringLiteral("500"));
        w.txtH->setText(QStringLiteral("60"));
        // The outer spaces are trimmed and the line break becomes two underscores in the suggested
        // name, as checked below.
        w.txtText->setPlainText(QStringLiteral(" 男鞋\n女鞋 "));
        w.chkShowViewLine->setChecked(true);
        const QString target = core::paths::join(installDir(), QStringLiteral("out"));
        env().dialogs.saveAnswers = {target};
        w.cmdSave->click();
        ASSERT_EQ(env().dialogs.saveRequests.size(), 1u);
        EXPECT_EQ(env().dialogs.saveRequests[0].fileName, QStringLiteral("宝贝分类_男鞋__女鞋.jpg"));
        EXPECT_EQ(env().dialogs.saveRequests[0].filter, QStringLiteral("jpg 文件(*.jpg)|*.jpg"));
        ASSERT_EQ(snapshots.size(), 1u);
        EXPECT_EQ(snapshots[0].address, frm宝贝分类制作::pagePath());
        // The capture is the clamped picture area, 365 by 60, not the 500 typed.
        EXPECT_EQ(QSize(snapshots[0].width, snapshots[0].height), QSize(365, 60));
        // ".jpg" is appended to a name given without an extension.
        QImageReader reader(target + QStringLiteral(".jpg"));
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(reader.size(), QSize(365, 60));
        // Saving turns the guides off, and they stay off afterwards.
        EXPECT_FALSE(w.chkShowViewLine->isChecked());
        EXPECT_TRUE(w.picViewLineZ->isHidden());
        EXPECT_TRUE(QFile::exists(frm宝贝分类制作::workPath()));

        // A name in capitals stays; a failed capture says so.
        env().dialogs.saveAnswers = {target + QStringLiteral(".JPG")};
        w.cmdSave->click();
        EXPECT_TRUE(QFile::exists(target + QStringLiteral(".JPG")));
        EXPECT_TRUE(messages().isEmpty());
        // A null capture gives one critical box with the generic text and writes no file.
        failSnapshot = true;
        env().dialogs.saveAnswers = {core::paths::join(installDir(), QStringLiteral("bad.jpg"))};
        w.cmdSave->click();
        EXPECT_EQ(messages(), QStringList{QStringLiteral("遇到意外错误！")});
        EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbCritical);
        EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
        EXPECT_FALSE(QFile::exists(core::paths::join(installDir(), QStringLiteral("bad.jpg"))));
    });
}

TEST_F(CategoryMakerTest, UploadsAndShowsTheLink)
{
    open(
        [this](frm宝贝分类制作 &w) {
            w.txtW->setText(QStringLiteral("200"));
            w.txtH->setText(QStringLiteral("40"));
            w.chkShowViewLine->setChecked(true);
            ASSERT_TRUE(w.cmdOK->isEnabled());
            // The click uploads, then shows the link dialog modally; the link check runs and
            // closes it before the click returns.
            w.cmdOK->click();
            ASSERT_EQ(uploads.size(), 1);
            // The prefix and extension come from arguments 7 and 6; the byte count follows.
            EXPECT_TRUE(uploads[0].startsWith(QStringLiteral("宝贝分类图片|.jpg|"))) << uploads[0].toStdString();
            EXPECT_EQ(linkShows, 1);
            // After a success the upload stays disabled until the next change, and the progress
            // picture is hidden. Unlike saving, the guide box stays checked while its lines are
            // hidden.
            EXPECT_FALSE(w.cmdOK->isEnabled());
            EXPECT_TRUE(w.chkShowViewLine->isChecked());
            EXPECT_TRUE(w.picViewLineZ->isHidden());
            EXPECT_TRUE(w.picNetToService->isHidden());
            EXPECT_EQ(w.labUploadPath->text(), QString());
            // The uploaded file has the 200 by 40 size that was typed.
            EXPECT_EQ(QImageReader(frm宝贝分类制作::uploadPath()).size(), QSize(200, 40));
            // The album list was not loaded: the stamp goes to the account row.
            EXPECT_EQ(gstrUserInfo(0, 7), QStringLiteral("s1"));
            // Without a loaded album list the upload-space window is unloaded once.
            EXPECT_EQ(spaceUnloads, 1);
            // The next change enables the upload again.
            w.txtText->setPlainText(QStringLiteral("x"));
            EXPECT_TRUE(w.cmdOK->isEnabled());
        },
        [this](frm宝贝分类链接 &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("宝贝分类图片链接"));
            // Built from uploadReply: stamp s1, folder f1, then name n1 after the second prefix.
            // These are joined under the picture host for label WWW7 and the user's space.
            EXPECT_EQ(d.txtLink->text(), QStringLiteral("http://img7.kestrune.example/space/bob/f1/n1"));
            // Copying puts the link on the fake clipboard and confirms with exactly one message.
            d.cmdCopyLink->click();
            EXPECT_EQ(env().clipboard.text(), d.txtLink->text());
            EXPECT_EQ(messages(), QStringList{QStringLiteral("图片链接成功复制到剪贴板中，请在网店平台的相关编辑处\r\r单击鼠标右键后选择“粘贴”或按“Ctrl+V”键引用。")});
            testsupport::saveShot(&d, QStringLiteral("categorylink"));
            d.cmdClose->click();
        });
}

TEST_F(CategoryMakerTest, AFailedOrRefusedUploadSaysSoAndMayBeRepeated)
{
    // Error replies in any case count as failures, and each leaves the upload ready to try again.
    for (const QString &reply : {QStringLiteral("Error_0000"), QStringLiteral("ERROR_0004"), QStringLiteral("error_0007")}) {
        uploadReply = reply;
        // Cleared for each reply so each pass sees only its own message.
        env().messageBox.shown.clear();
        open([&](frm宝贝分类制作 &w) {
            w.txtText->setPlainText(QStringLiteral("x"));
            w.cmdOK->click();
            EXPECT_EQ(messages(), QStringList{QStringLiteral("宝贝分类图片上传失败！请您稍后再试...\r")}) << reply.toStdString();
            // One message with a trailing CR and an empty title.
            EXPECT_EQ(env().messageBox.shown.back().title, QString());
            EXPECT_TRUE(w.cmdOK->isEnabled());
            EXPECT_TRUE(w.picNetToService->isHidden());
            EXPECT_EQ(linkShows, 0);
        });
        // Destroyed between replies so each open starts with the upload disabled until the text
        // changes.
        frm宝贝分类制作::unload();
        platform::flushUnloadedForms();
    }
    // Failed uploads leave the initial stamp in the account row.
    EXPECT_EQ(gstrUserInfo(0, 7), QStringLiteral("0"));
}

TEST_F(CategoryMakerTest, WithTheAlbumListLoadedTheStampGoesIntoIt)
{
    // Flag 1 marks the album list as loaded, and the wwwshop row's column 6 is where the stamp
    // goes.
    core::mainform::labDownDirFlag.set(QStringLiteral("1"));
    gstrDirInfo = testsupport::table({{QStringLiteral("goods"), {}, {}, {}, {}, {}, QStringLiteral("g0")},
                                      {QStringLiteral("wwwshop"), {}, {}, {}, {}, {}, QStringLiteral("w0")}});
    open([](frm宝贝分类制作 &w) {
        w.txtText->setPlainText(QStringLiteral("x"));
        w.cmdOK->click();
    });
    // With the list loaded the stamp lands in gstrDirInfo; the account row keeps "0", the space
    // window is not unloaded, and F01.dat is written to the cache folder.
    EXPECT_EQ(gstrDirInfo(1, 6), QStringLiteral("s1"));
    EXPECT_EQ(gstrUserInfo(0, 7), QStringLiteral("0"));
    EXPECT_EQ(spaceUnloads, 0);
    EXPECT_TRUE(QFile::exists(core::paths::join(core::paths::userCacheDir(gstrUserPath), QStringLiteral("F01.dat"))));
    EXPECT_EQ(linkShows, 1);
}
