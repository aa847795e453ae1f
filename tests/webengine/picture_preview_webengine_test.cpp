// The picture preview over the real browser engine: the page written for a cell shows the
// picture at its real size, centred, and the space key closes the window with the browser
// focused.
#include "core/paths.h"
#include "picture_space/frmViewPic.h"
#include "platform/gui/browser.h"
#include "platform/gui/capture.h"
#include "tests/support/test_support.h"
#include "tests/webengine/webengine_env.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QUrl>

namespace {

const bool g_env = webenginetest::setUpEnvironment();
using webenginetest::waitFor;

class PreviewWebEngine : public testsupport::AppTest {};

} // namespace

TEST_F(PreviewWebEngine, PageShowsThePictureAndTheSpaceKeyCloses)
{
    ASSERT_TRUE(g_env);
    QDir().mkpath(core::paths::dataDir());
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0x60, 0x40));
    const QString picture = installDir() + QStringLiteral("/shop picture.jpg");
    ASSERT_TRUE(image.save(picture, "JPEG", 95));

    frmViewPic::writePage(QUrl::fromLocalFile(picture).toString(QUrl::FullyDecoded));
    frmViewPic &view = frmViewPic::instance();
    bool loaded = false;
    QObject::connect(view.webViewPic, &platform::WebBrowser::documentComplete, [&] { loaded = true; });
    view.webViewPic->navigate(frmViewPic::pagePath());
    view.show();
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    // The blank in the file name travels percent-encoded: the picture is found.
    ASSERT_TRUE(waitFor([&] {
        return testsupport::pageHolds([&] {
            return view.webViewPic->evaluate(QStringLiteral("document.images.length ? document.images[0].naturalWidth : 0")).toInt()
                   == 160;
        });
    }));
    // Its colour at the middle of the page, from the page's own rendering.
    QImage shot;
    ASSERT_TRUE(waitFor([&] {
        const platform::Picture p = platform::gui::CaptureWindow(&view, false, 0, 0, view.width(), view.height());
        shot = p ? p->Handle() : QImage();
        if (shot.isNull())
            return false;
        const QPoint middle(view.webViewPic->width() / 2, view.webViewPic->height() / 2);
        return qAbs(qRed(shot.pixel(middle)) - 0xE0) < 24 && qAbs(qGreen(shot.pixel(middle)) - 0x60) < 24;
    }));
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    shot.save(dir + QStringLiteral("/picture-preview-webengine.png"));

    QWidget *focus = view.webViewPic->page()->view();
    ASSERT_TRUE(focus);
    focus->setFocus();
    QWidget *target = focus->focusProxy() ? focus->focusProxy() : focus;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(target, &key);
    EXPECT_FALSE(frmViewPic::exists());
    EXPECT_FALSE(QFile::exists(frmViewPic::pagePath()));
    platform::flushUnloadedForms();
}
