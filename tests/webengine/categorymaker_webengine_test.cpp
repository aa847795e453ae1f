// The category-picture maker over the real browser engine, opened from the main window's
// launcher: a background picked in the stand-in's gallery, the text styled, the picture saved
// and uploaded, the link copied. The window's screenshot and the saved JPEG stay under the
// build's screenshots folder for a person to look at.
#include "core/globals.h"
#include "core/mainform.h"
#include "core/paths.h"
#include "designers/frm宝贝分类制作.h"
#include "designers/frm宝贝分类链接.h"
#include "designers/registry.h"
#include "platform/gui/browser.h"
#include "platform/windows.h"
#include "shell/frmMain.h"
#include "shell/windowlist.h"
#include "tests/support/test_support.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/short_snapshots.h"
#include "tests/webengine/webengine_env.h"
#include "tools/standin/standin.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString screenshotsDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

class CategoryMakerWebEngine : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        webenginetest::setUpEnvironment();
        m_savedHome = qgetenv("HOME");
        ASSERT_TRUE(m_home.isValid());
        qputenv("HOME", m_home.path().toLocal8Bit());
        core::setStartupValues();
        gUserName = QStringLiteral("bob");
        gstrUserPath = core::paths::userDir(gUserName);
        ASSERT_TRUE(QDir().mkpath(core::paths::userTempDir(gstrUserPath)));
        ASSERT_TRUE(QDir().mkpath(core::paths::userCacheDir(gstrUserPath)));
        gstrUserInfo = StrArray::table(1, 25);
        gstrUserInfo(0, 5) = QStringLiteral("0cc175b9c0f1b6a831c399e269772661");
        gstrUserInfo(0, 6) = QStringLiteral("WWW7");
        gstrUserInfo(0, 7) = QStringLiteral("0");
        gstrUserInfo(0, 10) = QStringLiteral("bob");
        gstrUserInfo(0, 11) = QStringLiteral("10001");
        env().screen.fontNames = {QStringLiteral("宋体"), QStringLiteral("黑体")};
        shell::registerWindows();
        designers::registerWindows();
        // The stand-in is shared by every test of the program: the handler keeps what it receives
        // itself, never in the fixture.
        webEngineStandIn().setHandler(QStringLiteral("shopimgser001"), QStringLiteral("UploadFile03"),
                                      [store = uploaded](const standin::Call &c) {
                                          *store = c.bytes(8);
                                          return QStringLiteral("OK_0001_s9{,}bbfl{,}c1.jpg{,}");
                                      });
        proxy = std::make_unique<standin::ScopedProxy>(webEngineStandIn());
    }
    void TearDown() override
    {
        platform::FormBase::setModalHandler({});
        frm宝贝分类链接::unload();
        frm宝贝分类制作::unload();
        frmMain::unload();
        platform::flushUnloadedForms();
        for (const QString &name : platform::windows::names())
            platform::windows::remove(name);
        proxy.reset();
        core::mainform::unbindAll();
        AppTest::TearDown();
        qputenv("HOME", m_savedHome);
    }

    std::unique_ptr<standin::ScopedProxy> proxy;
    std::shared_ptr<QByteArray> uploaded = std::make_shared<QByteArray>();

private:
    QTemporaryDir m_home;
    QByteArray m_savedHome;
};

} // namespace

TEST_F(CategoryMakerWebEngine, PicksABackgroundSavesUploadsAndCopiesTheLink)
{
    const QString saved = screenshotsDir() + QStringLiteral("/categorypicture");
    QFile::remove(saved + QStringLiteral(".jpg"));
    bool checked = false;
    QString link;
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        if (auto *d = dynamic_cast<frm宝贝分类链接 *>(&f)) {
            link = d->txtLink->text();
            d->cmdCopyLink->click();
            d->cmdClose->click();
            return;
        }
        auto *maker = dynamic_cast<frm宝贝分类制作 *>(&f);
        if (!maker)
            return;
        frm宝贝分类制作 &w = *maker;
        ASSERT_TRUE(webenginetest::waitFor([&] {
            return !w.webMB->isBusy() && !w.webMB->locationUrl().isEmpty() && !w.webPic->isBusy() && !w.webPic->locationUrl().isEmpty();
        }));

        // Nothing picked yet: the gallery says so.
        w.cmdLoadBackPic->click();
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_TRUE(env().messageBox.shown[0].text.startsWith(QStringLiteral("您尚未选择要调用的图片")));

        // Pick the first background, take it, style the text.
        w.webMB->evaluate(QStringLiteral("document.getElementById('pick1').click()"));
        int completed = 0;
        QObject::connect(w.webPic, &platform::WebBrowser::documentComplete, &w, [&] { ++completed; });
        w.cmdLoadBackPic->click();
        EXPECT_EQ(w.txtW->text(), QStringLiteral("160"));
        EXPECT_EQ(w.txtH->text(), QStringLiteral("50"));
        EXPECT_EQ(w.txtText->toPlainText(), QStringLiteral("男鞋"));
        EXPECT_EQ(w.labColorB->text(), QStringLiteral("#FF6600"));
        EXPECT_EQ(w.mstrBackPic, QStringLiteral("http://img.kestrune.example/sc/type/bg1.jpg"));
        w.chkShowViewLine->setChecked(true);
        ASSERT_TRUE(webenginetest::waitFor([&] { return completed > 0 && !w.webPic->isBusy(); }));
        EXPECT_TRUE(w.webPic->documentText().contains(QStringLiteral("男鞋")));
        pause(500);
        testsupport::saveShot(&w, QStringLiteral("categorymaker"));
        EXPECT_TRUE(w.grab().save(screenshotsDir() + QStringLiteral("/categorymaker.png")));

        // Save: the picture area's pixels with the background, no guide lines.
        env().dialogs.saveAnswers = {saved};
        w.cmdSave->click();
        const QImage picture(saved + QStringLiteral(".jpg"));
        ASSERT_EQ(picture.size(), QSize(160, 50));
        const QColor corner = picture.pixelColor(2, 47);
        EXPECT_GT(corner.blue(), corner.red()) << corner.name().toStdString(); // the blue background, not white
        EXPECT_FALSE(w.chkShowViewLine->isChecked());

        // Upload, then the link dialog copies the address.
        w.cmdOK->click();
        EXPECT_FALSE(uploaded->isEmpty());
        EXPECT_EQ(QImage::fromData(*uploaded).size(), QSize(160, 50));
        EXPECT_FALSE(w.cmdOK->isEnabled());
        checked = true;
    });
    frmMain &main = frmMain::instance();
    main.imgWP_Click(8);
    EXPECT_TRUE(checked);
    EXPECT_EQ(link, QStringLiteral("http://img7.kestrune.example/space/bob/bbfl/c1.jpg"));
    EXPECT_EQ(env().clipboard.text(), link);
}

// The capture runs out of time in the page snapshot, in the upload and in the save: each says it
// failed as a failure of its own says it, nothing is written or sent, the upload may be repeated,
// and the maker stays open and whole; once the event loop has run on for a while nothing the
// snapshot gave up on has come back, and the maker's preview and the main window still answer.
TEST_F(CategoryMakerWebEngine, ACaptureThatRunsOutOfTimeIsReportedAndWritesNothing)
{
    const webenginetest::ShortSnapshots shortSnapshots;
    const QString saved = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("saved.jpg"));
    bool checked = false;
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        auto *maker = dynamic_cast<frm宝贝分类制作 *>(&f);
        if (!maker)
            return;
        frm宝贝分类制作 &w = *maker;
        ASSERT_TRUE(webenginetest::waitFor([&] { return !w.webPic->isBusy() && !w.webPic->locationUrl().isEmpty(); }));
        // A change of the text builds the page again and enables the upload.
        int completed = 0;
        QObject::connect(w.webPic, &platform::WebBrowser::documentComplete, &w, [&] { ++completed; });
        w.txtText->setPlainText(QStringLiteral("男鞋"));
        ASSERT_TRUE(webenginetest::waitFor([&] { return completed > 0 && !w.webPic->isBusy(); }));
        ASSERT_TRUE(w.cmdOK->isEnabled());
        const QSize area = w.picPic->size();
        ASSERT_FALSE(QFile::exists(frm宝贝分类制作::workPath()));
        ASSERT_FALSE(QFile::exists(frm宝贝分类制作::uploadPath()));

        w.cmdOK->click();
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("宝贝分类图片上传失败！请您稍后再试...\r"));
        EXPECT_EQ(env().messageBox.shown[0].title, QString());
        EXPECT_TRUE(w.cmdOK->isEnabled());
        EXPECT_TRUE(w.picNetToService->isHidden());
        EXPECT_TRUE(uploaded->isEmpty());

        env().dialogs.saveAnswers = {saved};
        w.cmdSave->click();
        ASSERT_EQ(env().messageBox.shown.size(), 2u);
        EXPECT_EQ(env().messageBox.shown[1].text, QStringLiteral("遇到意外错误！"));
        EXPECT_EQ(env().messageBox.shown[1].title, QStringLiteral("提示"));
        EXPECT_FALSE(QFile::exists(saved));
        EXPECT_FALSE(QFile::exists(frm宝贝分类制作::workPath()));
        EXPECT_FALSE(QFile::exists(frm宝贝分类制作::uploadPath()));

        // The event loop runs on with the maker open: nothing the snapshots left fires.
        webenginetest::waitFor([] { return false; }, 2000);
        ASSERT_TRUE(frm宝贝分类制作::exists());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.picPic->isVisible());
        EXPECT_EQ(w.picPic->size(), area);
        EXPECT_FALSE(w.webPic->isBusy());
        EXPECT_EQ(w.webPic->evaluate(QStringLiteral("document.body ? 1 : 0")).toInt(), 1);
        EXPECT_EQ(env().messageBox.shown.size(), 2u);
        EXPECT_TRUE(uploaded->isEmpty());
        w.cmdQuit->click();
        checked = true;
    });
    frmMain &main = frmMain::instance();
    main.imgWP_Click(8);
    ASSERT_TRUE(checked);

    webenginetest::waitFor([] { return false; }, 2000);
    EXPECT_FALSE(frm宝贝分类制作::exists());
    ASSERT_TRUE(frmMain::exists());
    EXPECT_FALSE(QFile::exists(saved));
}
