// The shop sign edited the way a user does it, over the real browser engine: the workspace opens
// a template, its sign button opens the designer, the shop name is changed, the sign code is
// copied (the text layers are rendered into the sign picture and uploaded), and the return puts
// the new record into the workspace's template. The baked picture and screenshots are kept in
// build/screenshots for a person to look at.
#include "core/cipher.h"
#include "core/globals.h"
#include "core/modulesection.h"
#include "core/recordtext.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "core/workspacefields.h"
#include "designers/frm店铺招牌设置.h"
#include "designers/registry.h"
#include "platform/gui/browser.h"
#include "platform/windows.h"
#include "tests/designers/sign_fixture.h"
#include "tests/support/test_support.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/short_snapshots.h"
#include "tests/webengine/webengine_env.h"
#include "tests/webengine/workspace_env.h"
#include "tests/workspace/fixtures.h"
#include "tools/standin/standin.h"
#include "workspace/template/shopfill.h"
#include "workspace/template/templatetext.h"
#include "workspace/window/frm网店旺铺装修.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <tuple>
#include <gtest/gtest.h>

using namespace signfixture;

namespace {

const QString kBaked = QStringLiteral("http://img2.kestrune.example/space/alice/f1/n1.jpg");

QString screenshots()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return dir;
}

// Pixels of the shop name's colour (#FF0000) in the picture.
int redPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90;
        }
    return n;
}

// What a page renders of the sign's two text layers: for the shop name (layer 3) and the subtitle
// (layer 2) the text shown and the family, weight and style of its first piece of text; "-" for a
// layer the page does not have.
const QString kSignProbe = QStringLiteral(
    "(function(){"
    "function layer(id){var d=document.getElementById(id);if(!d)return '-';"
    "var w=document.createTreeWalker(d,NodeFilter.SHOW_TEXT),n;"
    "while((n=w.nextNode()))if(n.nodeValue.trim()){var s=getComputedStyle(n.parentElement);"
    "return [d.innerText.trim(),s.fontFamily,s.fontWeight,s.fontStyle].join('|');}"
    "return d.innerText.trim();}"
    "return layer('LayerSign3')+'\\n'+layer('LayerSign2');})()");

void typeKey(QWidget *w, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

class SignFlowWebEngine : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        webenginetest::setUpEnvironment();
        core::setStartupValues();
        gUserName = QStringLiteral("alice");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        core::CreateUserSettings();
        core::SetUserSetting(6, QStringLiteral("1"));
        gstrUserInfo = StrArray::table(1, 30);
        gstrUserInfo(0, 5) = QStringLiteral("0cc175b9c0f1b6a831c399e269772661");
        gstrUserInfo(0, 6) = QStringLiteral("WWW2");
        gstrUserInfo(0, 7) = QStringLiteral("0");
        gstrUserInfo(0, 10) = QStringLiteral("alice");
        wsfixtures::openingShopHome();
        designers::registerWindows();
        proxy = std::make_unique<standin::ScopedProxy>(webEngineStandIn());
        webEngineStandIn().setHandler(QStringLiteral("shopimgser001"), QStringLiteral("UploadFile03"), [this](const standin::Call &c) {
            uploaded << c.values.value(6);
            return c.values.value(6) == u".png" ? QStringLiteral("OK_0001_s8{,}f1{,}b1.png{,}") : QStringLiteral("OK_0001_s9{,}f1{,}n1.jpg{,}");
        });
    }
    void TearDown() override
    {
        proxy.reset();
        frm店铺招牌设置::unload();
        platform::flushUnloadedForms();
        platform::windows::remove(QStringLiteral("frm店铺招牌设置"));
        core::workspace::unbindAll();
        AppTest::TearDown();
    }

    std::unique_ptr<standin::ScopedProxy> proxy;
    QStringList uploaded;
};

} // namespace

TEST_F(SignFlowWebEngine, EditCopyAndReturnFromTheWorkspace)
{
    // A sign on a background picture from this computer.
    QImage back(950, 150, QImage::Format_RGB32);
    back.fill(qRgb(0xFF, 0xFF, 0xCC));
    const QString backFile = QDir(installDir()).filePath(QStringLiteral("back.png"));
    ASSERT_TRUE(back.save(backFile, "PNG"));
    // The picture host serves what was uploaded, so that the previews show it.
    const QString baked = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("signtemp.jpg"));
    for (const auto &[path, file, type] : {std::tuple{"/space/alice/f1/n1.jpg", baked, "image/jpeg"},
                                           std::tuple{"/space/alice/f1/b1.png", backFile, "image/png"}})
        webEngineStandIn().setRoute(QString::fromLatin1(path), [file = file, type = type](const standin::Request &) {
            standin::Reply r;
            r.contentType = type;
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                r.body = f.readAll();
            return r;
        });
    auto c = cells();
    c[1] = items({"950", "150", backFile, "", "", "", "0"});
    c[15] = QStringLiteral("<table width=\"950\" height=\"150\" background=\"{*TABLE_GIF*}\"><tr><td>"
                           "<!--{*GIF_0*}--></td></tr></table>");
    const QString templateText =
        core::PutModuleRecord(wsfixtures::shopHome(), {QStringLiteral("HTML_Sign_Set"), QString(), 0}, join(c));
    ASSERT_TRUE(webenginetest::openInWorkspace(templateText, installDir()));
    auto &w = frm网店旺铺装修::instance();
    ASSERT_TRUE(w.m.mstrTemplate.contains(backFile));

    bool designed = false;
    platform::FormBase::setModalHandler([&](platform::FormBase &form) {
        auto *f = dynamic_cast<frm店铺招牌设置 *>(&form);
        if (!f)
            return;
        ASSERT_TRUE(webenginetest::waitFor([&] { return !f->webPic->isBusy() && !f->webPic1->isBusy(); }));
        f->txtTxt[0]->setPlainText(QStringLiteral("新店名 ABC"));
        f->cmdCopyCode->click();

        // The text layers became a picture of the sign's size, with the shop name in it.
        const QImage picture(baked);
        EXPECT_EQ(picture.size(), QSize(950, 150));
        EXPECT_GT(redPixels(picture), 50);
        EXPECT_NEAR(qGray(picture.pixel(940, 140)), qGray(qRgb(0xFF, 0xFF, 0xCC)), 4); // the background
        QFile::remove(screenshots() + QStringLiteral("/sign_baked.jpg"));
        QFile::copy(baked, screenshots() + QStringLiteral("/sign_baked.jpg"));
        picture.save(screenshots() + QStringLiteral("/sign_baked.png"));

        // The sign picture and the background went up; the code names the sign picture.
        EXPECT_EQ(uploaded, (QStringList{QStringLiteral(".jpg"), QStringLiteral(".png")}));
        EXPECT_TRUE(env().clipboard.text().contains(QStringLiteral("background=\"") + kBaked + QStringLiteral("\"")))
            << env().clipboard.text().toStdString();
        webenginetest::waitFor([&] { return !f->webPic->isBusy(); }, 60000);
        webenginetest::waitFor([] { return false; }, 800); // the engine paints after the load
        f->grab().save(screenshots() + QStringLiteral("/signdesigner_after_copy.png"));
        f->cmdQuit->click();
        designed = true;
    });
    w.cmdSign.front()->click();
    platform::FormBase::setModalHandler({});
    ASSERT_TRUE(designed);

    // The workspace's template holds the new record: the name, the uploaded pictures.
    const QString record = core::TakeModuleRecord(w.m.mstrTemplate, {QStringLiteral("HTML_Sign_Set"), QString(), 0});
    EXPECT_TRUE(record.contains(QStringLiteral("新店名&nbsp;ABC")));
    EXPECT_TRUE(record.contains(kBaked));
    EXPECT_TRUE(record.contains(QStringLiteral("http://img2.kestrune.example/space/alice/f1/b1.png")));
    EXPECT_FALSE(record.contains(backFile));
    EXPECT_TRUE(w.m.mblnChanged);
    webenginetest::waitFor([&] { return !w.webPage->isBusy(); }, 60000);
    testsupport::saveShot(&w, QStringLiteral("workspace_after_sign_edit"));

    webenginetest::closeWorkspace();
}

// The sign picture's bake runs out of time in the page snapshot: the owner is told the bake
// failed, no code is handed out and nothing goes up; the designer and the workspace stay open and
// whole, the workspace's template and its file are unchanged while the designer is open, and once
// the event loop has run on nothing the snapshot gave up on comes back.
TEST_F(SignFlowWebEngine, ABakeThatRunsOutOfTimeIsReportedAndLeavesTheTemplateAsItWas)
{
    const QString templateText = core::PutModuleRecord(wsfixtures::shopHome(), {QStringLiteral("HTML_Sign_Set"), QString(), 0}, record());
    ASSERT_TRUE(webenginetest::openInWorkspace(templateText, installDir()));
    auto &w = frm网店旺铺装修::instance();
    const QString templateBefore = w.m.mstrTemplate;
    const QString templateFile = QDir(installDir()).filePath(QStringLiteral("home.zxmb"));
    const QByteArray fileBefore = testsupport::readBytes(templateFile);
    const QString baked = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("signtemp.jpg"));
    env().clipboard.setText(QStringLiteral("before"));

    bool designed = false;
    {
        const webenginetest::ShortSnapshots shortSnapshots;
        platform::FormBase::setModalHandler([&](platform::FormBase &form) {
            auto *f = dynamic_cast<frm店铺招牌设置 *>(&form);
            if (!f)
                return;
            ASSERT_TRUE(webenginetest::waitFor([&] { return !f->webPic->isBusy() && !f->webPic1->isBusy(); }));
            const QPoint signAt = f->picSign->pos();
            env().messageBox.shown.clear();
            f->cmdCopyCode->click();

            ASSERT_FALSE(env().messageBox.shown.empty());
            EXPECT_EQ(env().messageBox.shown.back().text, QStringLiteral("遇到意外错误！"));
            EXPECT_EQ(env().messageBox.shown.back().title, QStringLiteral("提示"));
            EXPECT_EQ(env().clipboard.text(), QStringLiteral("before"));
            EXPECT_TRUE(uploaded.isEmpty()) << uploaded.join(u' ').toStdString();
            EXPECT_FALSE(QFile::exists(baked));

            // The event loop runs on with the designer open: nothing the snapshot left fires.
            webenginetest::waitFor([] { return false; }, 2000);
            ASSERT_TRUE(frm店铺招牌设置::exists());
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(f->picSign->isVisible());
            EXPECT_EQ(f->picSign->pos(), signAt);
            EXPECT_TRUE(f->cmdCopyCode->isEnabled());
            EXPECT_FALSE(f->webPic->isBusy());
            EXPECT_EQ(f->webPic->evaluate(QStringLiteral("document.body ? 1 : 0")).toInt(), 1);
            EXPECT_EQ(w.m.mstrTemplate, templateBefore);
            EXPECT_EQ(testsupport::readBytes(templateFile), fileBefore);
            // The designer's return hands its record back as it always does.
            f->cmdQuit->click();
            designed = true;
        });
        w.cmdSign.front()->click();
        platform::FormBase::setModalHandler({});
    }
    ASSERT_TRUE(designed);

    webenginetest::waitFor([] { return false; }, 2000);
    ASSERT_TRUE(frm网店旺铺装修::exists());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.webPage->evaluate(QStringLiteral("document.body ? 1 : 0")).toInt(), 1);
    webenginetest::closeWorkspace();
}

// Every demo template with a sign, filled with an imported shop name: the workspace, the designer
// as it opens and the designer after a character typed into the name and deleted again render the
// same name, subtitle and fonts, those of the template's sign record.
TEST_F(SignFlowWebEngine, DemoSignsLookTheSameInTheWorkspaceAndTheDesigner)
{
    const core::ModulePlace sign{QStringLiteral("HTML_Sign_Set"), QString(), 0};
    for (const char *number : {"1001", "1002"}) {
        SCOPED_TRACE(number);
        const QString served = QStringLiteral(STANDIN_DEMO_PAGES "/shop/") + QLatin1String(number) + QStringLiteral(".gif");
        QString text = core::DecodeBytes(testsupport::readBytes(served), QString::fromUtf16(core::kFileKey));
        QStringList fields = core::TakeModuleRecord(text, sign).split(QStringLiteral("</F>"));
        ASSERT_GE(fields.size(), 16);
        fields[4] = workspace::SpaceShopName(QStringLiteral("HAPPY SHOP")) + QStringLiteral("{,}"); // as the import fills it
        text = core::PutModuleRecord(text, sign, fields.join(QStringLiteral("</F>")));
        ASSERT_TRUE(webenginetest::openInWorkspace(text, installDir()));
        auto &w = frm网店旺铺装修::instance();
        const QString inWorkspace = w.webPage->evaluate(kSignProbe).toString();
        if (qEnvironmentVariableIsSet("KESTRUNE_SHOTS")) {
            webenginetest::waitFor([] { return false; }, 800); // the engine paints after the load
            testsupport::saveShot(&w, QStringLiteral("demo%1_workspace").arg(QLatin1String(number)));
        }

        // The record's own name, subtitle, face and weight.
        const QStringList layers = inWorkspace.split(u'\n');
        ASSERT_EQ(layers.size(), 2) << inWorkspace.toStdString();
        const QStringList name = layers[0].split(u'|'), subtitle = layers[1].split(u'|');
        ASSERT_EQ(name.size(), 4) << inWorkspace.toStdString();
        ASSERT_EQ(subtitle.size(), 4) << inWorkspace.toStdString();
        const auto bare = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("[\\s\\x{a0}]"))); };
        EXPECT_EQ(bare(name[0]), u"HAPPYSHOP");
        EXPECT_EQ(bare(subtitle[0]), bare(QString(fields[7]).remove(QStringLiteral("{,}")).remove(QStringLiteral("&nbsp;"))));
        EXPECT_TRUE(name[1].contains(fields[5].split(QStringLiteral("{,}")).value(4))) << name[1].toStdString();
        EXPECT_TRUE(subtitle[1].contains(fields[8].split(QStringLiteral("{,}")).value(4))) << subtitle[1].toStdString();
        EXPECT_EQ(name[2], u"700"); // 粗体

        bool designed = false;
        platform::FormBase::setModalHandler([&](platform::FormBase &form) {
            auto *f = dynamic_cast<frm店铺招牌设置 *>(&form);
            if (!f)
                return;
            ASSERT_TRUE(webenginetest::waitFor([&] { return !f->webPic->isBusy() && !f->webPic1->isBusy() && !f->webPic->locationUrl().isEmpty(); }));
            EXPECT_EQ(f->webPic->evaluate(kSignProbe).toString(), inWorkspace) << "as the designer opens";
            const QString storedName = f->rec.mstrShopNameText.value(0);
            int loads = 0;
            QObject::connect(f->webPic, &platform::WebBrowser::documentComplete, f, [&] { ++loads; });
            f->txtTxt[0]->setFocus();
            typeKey(f->txtTxt[0], Qt::Key_X, QStringLiteral("x"));
            typeKey(f->txtTxt[0], Qt::Key_Backspace, QString());
            ASSERT_TRUE(webenginetest::waitFor([&] { return loads > 0 && !f->webPic->isBusy(); }));
            // The deletion may reload the page once more; a different sign stays different. Read
            // until it matches, or a minute, which only a hang takes, has gone by.
            QString after;
            QElapsedTimer reading;
            reading.start();
            while (reading.elapsed() < 60000) {
                webenginetest::waitFor([&] { return !f->webPic->isBusy(); });
                if (testsupport::pageHolds([&] { return (after = f->webPic->evaluate(kSignProbe).toString()) == inWorkspace; }))
                    break;
                webenginetest::waitFor([] { return false; }, 100);
            }
            EXPECT_EQ(after, inWorkspace) << "after a keystroke undone";
            EXPECT_EQ(f->rec.mstrShopNameText.value(0), storedName);
            if (qEnvironmentVariableIsSet("KESTRUNE_SHOTS")) {
                webenginetest::waitFor([] { return false; }, 800);
                testsupport::saveShot(f, QStringLiteral("demo%1_designer").arg(QLatin1String(number)));
            }
            f->cmdQuit->click();
            designed = true;
        });
        w.cmdSign.front()->click();
        platform::FormBase::setModalHandler({});
        EXPECT_TRUE(designed);
        webenginetest::closeWorkspace();
    }
}

// Every demo template with a sign, filled from shop data as the import leaves it: the shop's name
// is drawn inside the sign's box and reads as the shop's name. A name layer that the page's
// style sheet leaves in the flow falls below the box and is cut off.
TEST_F(SignFlowWebEngine, DemoSignsShowTheImportedShopNameInsideTheSignBox)
{
    const QString shop = QStringLiteral("青山茶舍 Green Hill Tea");
    QString shopData = wsfixtures::shopData();
    shopData.replace(QStringLiteral("{,}演示小店{,}"), QStringLiteral("{,}") + shop + QStringLiteral("{,}"));
    // The text of the name layer that is painted inside the sign's box: each visible text node
    // whose boxes all lie inside it (the box cuts off what lies outside).
    const QString probe = QStringLiteral(
        "(function(){var box=document.getElementById('Sign_Code'),layer=document.getElementById('LayerSign3');"
        "if(!box||!layer)return '-';var b=box.getBoundingClientRect(),out='',n;"
        "var w=document.createTreeWalker(layer,NodeFilter.SHOW_TEXT);"
        "while((n=w.nextNode())){if(!n.nodeValue.trim())continue;var r=document.createRange();r.selectNodeContents(n);"
        "var q=r.getClientRects(),inside=q.length>0;"
        "for(var i=0;i<q.length;++i)inside=inside&&q[i].left>=b.left&&q[i].right<=b.right&&q[i].top>=b.top&&q[i].bottom<=b.bottom;"
        "if(inside&&getComputedStyle(n.parentElement).visibility=='visible')out+=n.nodeValue;}"
        "return out.replace(/\\u00a0/g,' ');})()");
    for (const char *number : {"1001", "1002"}) {
        SCOPED_TRACE(number);
        const QString served = QStringLiteral(STANDIN_DEMO_PAGES "/shop/") + QLatin1String(number) + QStringLiteral(".gif");
        const QString text = core::DecodeBytes(testsupport::readBytes(served), QString::fromUtf16(core::kFileKey));
        workspace::WorkspaceLabels labels;
        const StrArray head = workspace::ParseHeader(core::GetMidText(text, workspace::kHeadStart, workspace::kHeadEnd));
        const QString filled = workspace::FillShopDataText(text, workspace::SplitList(head(0, workspace::lineCounts)), shopData, labels);
        ASSERT_TRUE(filled.contains(workspace::SpaceShopName(shop)));
        ASSERT_TRUE(webenginetest::openInWorkspace(filled, installDir()));
        auto &w = frm网店旺铺装修::instance();
        EXPECT_EQ(w.webPage->evaluate(probe).toString(), shop);
        if (qEnvironmentVariableIsSet("KESTRUNE_SHOTS")) {
            webenginetest::waitFor([] { return false; }, 800);
            testsupport::saveShot(&w, QStringLiteral("demo%1_shop_name").arg(QLatin1String(number)));
        }
        webenginetest::closeWorkspace();
    }
}
