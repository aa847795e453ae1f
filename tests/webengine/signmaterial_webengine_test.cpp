// The sign's background taken from the material library over the real browser engine and through
// the real modal loops: the designer's "从素材库中选择" opens the library page, the user marks each
// background in turn and confirms, and the sign then shows that picture. Screenshots of each are
// kept in build/screenshots for a person to look at.
#include "blocks/materialpicker.h"
#include "blocks/windowlist.h"
#include "core/cipher.h"
#include "core/globals.h"
#include "core/modulesection.h"
#include "core/paths.h"
#include "designers/frm店铺招牌设置.h"
#include "designers/registry.h"
#include "platform/gui/browser.h"
#include "platform/windows.h"
#include "tests/support/modalchain.h"
#include "tests/support/test_support.h"
#include "tests/webengine/painted.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/webengine_env.h"
#include "tools/standin/standin.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRect>
#include <gtest/gtest.h>

namespace {

const QString kPicturePath = QStringLiteral("/sc01/pic/");

QString screenshots()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return dir;
}

// The mean colour of a picture's pixels within rect.
QColor meanColour(const QImage &image, const QRect &rect)
{
    qint64 r = 0, g = 0, b = 0, n = 0;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

int distance(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// Where the preview page shows the picture of the given file name as a background (x, y, width,
// height in page pixels, and the picture's natural width once loaded, 0 while loading), or "".
QString backgroundProbe(const QString &fileName)
{
    return QStringLiteral(
               "(function(name){var all=document.getElementsByTagName('*');"
               "for(var i=0;i<all.length;i++){var e=all[i];"
               "var b=(e.getAttribute('background')||'')+' '+getComputedStyle(e).backgroundImage;"
               "if(b.indexOf(name)<0)continue;"
               "var m=b.match(/https?:[^\"') ]+/);if(!m)continue;"
               "if(!window.__probe||window.__probe.src!=m[0]){window.__probe=new Image();window.__probe.src=m[0];}"
               "var r=e.getBoundingClientRect();"
               "return [Math.round(r.left),Math.round(r.top),Math.round(r.width),Math.round(r.height),"
               "window.__probe.complete?window.__probe.naturalWidth:0].join(',');}"
               "return '';})('%1')")
        .arg(fileName);
}

class SignMaterialWebEngine : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        webenginetest::setUpEnvironment();
        core::setStartupValues();
        gUserName = QStringLiteral("tester");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        gstrUserInfo = StrArray::table(1, 25);
        designers::registerWindows();
        blocks::registerWindows();
    }
    void TearDown() override
    {
        frm店铺招牌设置::unload();
        platform::flushUnloadedForms();
        platform::windows::remove(QStringLiteral("frm店铺招牌设置"));
        AppTest::TearDown();
    }
};

} // namespace

// Each of the library's three backgrounds, marked and confirmed, is what the sign shows: the sign's
// area in the rendered preview has the picture's own colouring.
TEST_F(SignMaterialWebEngine, EachLibraryBackgroundIsShownOnTheSign)
{
    // The sign of the demo shop-home template, as the workspace hands it over.
    const QString text = core::DecodeBytes(testsupport::readBytes(QStringLiteral(STANDIN_DEMO_PAGES "/shop/1001.gif")),
                                           QString::fromUtf16(core::kFileKey));
    gstrDlgPara.ReDim(2);
    gstrDlgPara(0) = QStringLiteral("0");
    gstrDlgPara(1) = core::TakeModuleRecord(text, core::ModulePlace{QStringLiteral("HTML_Sign_Set"), QString(), 0});
    gstrDlgPara(2) = QString();
    ASSERT_FALSE(gstrDlgPara(1).isEmpty());

    const QStringList files{QStringLiteral("bj01.jpg"), QStringLiteral("bj02.jpg"), QStringLiteral("bj03.jpg")};
    const QString materialHost = QStringLiteral("http://mb") + gstrDomain;
    const auto pageLoaded = [](frm店铺招牌设置 &f) {
        return !f.webPic->isBusy() && !f.webPic1->isBusy() && !f.webPic->locationUrl().isEmpty();
    };
    // The preview shows the file as its background once the picture has loaded; answers where.
    const auto shown = [](frm店铺招牌设置 &f, const QString &file) -> QRect {
        if (f.webPic->isBusy())
            return {};
        const QStringList v = f.webPic->evaluate(backgroundProbe(file)).toString().split(QLatin1Char(','));
        if (v.size() != 5 || v[4].toInt() == 0)
            return {};
        return QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
    };

    const standin::ScopedProxy proxy(webEngineStandIn());
    testsupport::ModalChain chain;
    for (int k = 0; k <= files.size(); ++k) {
        chain.then<frm店铺招牌设置>(
            QStringLiteral("designer %1").arg(k),
            [&, k](frm店铺招牌设置 &f) {
                if (k > 0) {
                    EXPECT_EQ(f.rec.mstrSignPicture.value(2), materialHost + kPicturePath + files[k - 1]);
                    // The engine paints a moment after the load; then the sign's area has the
                    // picture's colouring.
                    const QRect sign = shown(f, files[k - 1]);
                    const QImage picture = QImage::fromData(
                        testsupport::readBytes(QStringLiteral(STANDIN_DEMO_PAGES "/mb.kestrune.example") + kPicturePath + files[k - 1]));
                    ASSERT_FALSE(picture.isNull());
                    const QRect visible = sign.intersected(f.webPic->grab().toImage().rect());
                    ASSERT_GT(visible.width(), 100) << files[k - 1].toStdString();
                    const QColor inPicture = meanColour(picture, QRect(QPoint(0, 0), visible.size()));
                    QColor onSign;
                    webenginetest::waitFor([&] {
                        onSign = meanColour(f.webPic->grab().toImage(), visible);
                        return distance(onSign, inPicture) <= 40;
                    }, 60000);
                    EXPECT_LE(distance(onSign, inPicture), 40)
                        << files[k - 1].toStdString() << ": " << onSign.name().toStdString() << " on the sign, "
                        << inPicture.name().toStdString() << " in the picture";
                    f.grab().save(screenshots() + QStringLiteral("/signmaterial_%1.png").arg(files[k - 1].left(4)));
                }
                testsupport::clickThroughWindow(k < files.size() ? static_cast<QWidget *>(f.CmdBJSC) : f.cmdQuit);
            },
            [&, k](frm店铺招牌设置 &f) {
                if (frm素材::exists() && frm素材::instance().isVisible())
                    return false;
                return pageLoaded(f) && (k == 0 || testsupport::pageHolds([&] { return !shown(f, files[k - 1]).isEmpty(); }));
            });
        if (k == files.size())
            break;
        chain.then<frm素材>(
            QStringLiteral("material library %1").arg(k),
            [&, k](frm素材 &p) {
                p.webSC->evaluate(QStringLiteral("document.links[%1].click()").arg(k));
                ASSERT_TRUE(webenginetest::waitFor([&] {
                    return testsupport::pageHolds([&] { return p.webSC->documentText().contains(files[k] + QStringLiteral("}}}")); });
                }));
                if (k == 1) {
                    EXPECT_TRUE(webenginetest::waitForFrame(p.webSC)); // painted
                    p.grab().save(screenshots() + QStringLiteral("/signmaterial_library.png"));
                }
                testsupport::clickThroughWindow(p.cmdOK);
            },
            [](frm素材 &p) {
                return !p.webSC->isBusy() && testsupport::pageHolds([&] {
                    const QString shownText = p.webSC->documentText();
                    return shownText.contains(QStringLiteral("[[[]]]")) || shownText.contains(QStringLiteral("}}}"));
                });
            });
    }
    EXPECT_TRUE(chain.run([] { platform::windows::Show(QStringLiteral("frm店铺招牌设置"), platform::windows::modal); }, 60000));
    frm素材::unload();
    platform::flushUnloadedForms();
}
