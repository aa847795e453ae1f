// The workspace's edit buttons over the real engine, for every template the stand-in's catalogue
// serves: each visible button's top-left corner lies inside the page element of the module it
// edits (the element carrying the module's region name, or its link's anchor), measured with the
// engine's own element rectangles, after the load, after wheel turns and other scrolling inside
// the page (which leave the document at its top and move the canvas's bar instead), with the bar
// at its end, after an edit that changes a picture, after a window resize, and on a large-font
// screen. Screenshots of every state are kept in build/screenshots/editbuttons.
#include "workspace/window/frm网店旺铺装修.h"

#include "core/cipher.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/workspacefields.h"
#include "platform/gui/browser.h"
#include "platform/http.h"
#include "platform/windows.h"
#include "tests/support/test_support.h"
#include "tests/webengine/painted.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/workspace_env.h"
#include "tests/workspace/fixtures.h"
#include "tools/standin/standin.h"
#include "workspace/commands/moduleedit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QWebEngineView>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

const bool g_env = webenginetest::setUpEnvironment();

const QString kCatalogue = QStringLiteral("http://mb.kestrune.example/shop/");

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Served {
    QString number;
    QString kind; // "1" shop home page, "2" item-detail page
};

// The templates the catalogue pages offer: each names its template in a pick('N') link.
std::vector<Served> servedTemplates()
{
    std::vector<Served> served;
    static const QRegularExpression pick(QStringLiteral("pick\\('(\\d+)'\\)"));
    for (const auto &[page, kind] : {std::pair{"shop01/sh10001.aspx", "1"}, std::pair{"shop01/sh20001.aspx", "2"}}) {
        const auto reply = platform::http::get(kCatalogue + QLatin1String(page));
        for (auto m = pick.globalMatch(QString::fromLatin1(reply.body)); m.hasNext();)
            served.push_back({m.next().captured(1), QLatin1String(kind)});
    }
    return served;
}

// A button of the overlay and the page element of its module.
struct Marked {
    QWidget *button;
    QString element;
};

std::vector<Marked> visibleButtons(frm网店旺铺装修 &w)
{
    std::vector<Marked> marked;
    const std::pair<const std::vector<QPushButton *> *, const char *> arrays[] = {
        {&w.cmdSign, "Sign_Code"},
        {&w.cmdShopHome, "ShopHomeURL_Code"},
        {&w.cmdCredit, "CreditURL_Code"},
        {&w.cmdFavorites, "FavoritesURL_Code"},
        {&w.cmdEditTxt, "Txt_Code"},
        {&w.cmdLBT, "LBT_Code"},
        {&w.cmdScrollPic, "ScrollPic_Code"},
        {&w.cmdEditIM, "IM_Code"},
        {&w.cmdGoods, "Goods_Code"},
        {&w.cmdGetCustomRightCode, "Custom_Right_Code"},
        {&w.cmdGetCustomLeftCode, "Custom_Left_Code"},
        {&w.cmdGetCustomW950Code, "Custom_W950_Code"},
        {&w.cmdGetWPCustomCode, "Custom_WP_Code"},
    };
    for (const auto &[array, name] : arrays) {
        const bool single = array == &w.cmdSign || array == &w.cmdShopHome || array == &w.cmdCredit || array == &w.cmdFavorites;
        for (std::size_t i = 0; i < array->size(); ++i)
            if ((*array)[i]->isVisibleTo(w.picPage))
                marked.push_back({(*array)[i], QLatin1String(name) + (single ? QString() : QString::number(i))});
    }
    // The item-detail panels and their buttons.
    const std::pair<QWidget *, const char *> panels[] = {
        {w.picGoodsPic, "BBPic_Code"},      {w.picGoodsInfo, "BBText_Code"},  {w.cmdEditBBInfo, "BBText_Code"},
        {w.picNote, "Notes_Code"},          {w.cmdEditNote, "Notes_Code"},    {w.picDPBB, "Collocation_Code"},
        {w.cmdEditDPBB, "Collocation_Code"}, {w.picXGBB, "Similar_Code"},     {w.cmdEditXGBB, "Similar_Code"},
    };
    for (const auto &[widget, name] : panels)
        if (widget->isVisibleTo(w.picPage))
            marked.push_back({widget, QLatin1String(name)});
    return marked;
}

// What the engine reports of the shown page: its scroll offset, its content's extent, the element
// rectangles of the named modules, pictures that did not load, and the text a reader sees.
struct PageFacts {
    int scrollX = -1, scrollY = -1;
    double contentRight = 0, contentBottom = 0;
    std::map<QString, QRectF> rects;
    QStringList unloaded;
    QString text;
    bool picturesDone = false;
};

PageFacts pageFacts(platform::WebBrowser *web, const QStringList &ids)
{
    const QString script = QStringLiteral(R"((function (ids) {
  var r = { scrollX: window.scrollX, scrollY: window.scrollY, rects: {}, unloaded: [], done: true };
  r.right = 0; r.bottom = 0;
  var all = document.body ? document.body.getElementsByTagName('*') : [];
  for (var k = 0; k < all.length; ++k) {
    var e = all[k].getBoundingClientRect();
    if (e.width > 0 && e.height > 0 && !all[k].closest('marquee')) { r.right = Math.max(r.right, e.right); r.bottom = Math.max(r.bottom, e.bottom); }
  }
  for (var i = 0; i < document.images.length; ++i) {
    var im = document.images[i];
    if (!im.complete) r.done = false;
    else if (im.naturalWidth === 0) r.unloaded.push(im.src);
  }
  ids.forEach(function (id) {
    var e = document.getElementById(id);
    if (e) { var b = e.getBoundingClientRect(); r.rects[id] = [b.left, b.top, b.width, b.height]; }
  });
  r.text = document.body ? document.body.innerText : '';
  return JSON.stringify(r);
})(%1))")
                               .arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)));
    const QJsonObject o = QJsonDocument::fromJson(web->evaluate(script).toString().toUtf8()).object();
    PageFacts f;
    f.scrollX = o.value(QStringLiteral("scrollX")).toInt(-1);
    f.scrollY = o.value(QStringLiteral("scrollY")).toInt(-1);
    f.contentRight = o.value(QStringLiteral("right")).toDouble();
    f.contentBottom = o.value(QStringLiteral("bottom")).toDouble();
    const QJsonObject rects = o.value(QStringLiteral("rects")).toObject();
    for (auto it = rects.begin(); it != rects.end(); ++it) {
        const QJsonArray a = it.value().toArray();
        f.rects[it.key()] = QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
    }
    for (const QJsonValue &v : o.value(QStringLiteral("unloaded")).toArray())
        f.unloaded << v.toString();
    f.text = o.value(QStringLiteral("text")).toString();
    f.picturesDone = o.value(QStringLiteral("done")).toBool();
    return f;
}

// True once the page's pictures have all finished (loaded or failed); false when they have not
// within a minute, which only a hang takes.
bool picturesFinished(platform::WebBrowser *web)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000) {
        if (testsupport::pageHolds([&] { return pageFacts(web, {}).picturesDone; }))
            return true;
        wait(50);
    }
    return false;
}

// Runs action, which rebuilds the page, and waits until the new page and its pictures are shown.
bool rebuilt(frm网店旺铺装修 &w, const std::function<void()> &action)
{
    bool loaded = false;
    const QMetaObject::Connection c = QObject::connect(
        w.webPage, &platform::WebBrowser::documentComplete, &w,
        [&loaded](const QString &url) { loaded = loaded || url.endsWith(QStringLiteral("temp.html")); });
    action();
    const bool shown = webenginetest::waitFor([&] { return loaded; }, 60000);
    QObject::disconnect(c);
    return shown && picturesFinished(w.webPage);
}

// The widget inside the page view that the engine receives input with.
QWidget *engineWidget(frm网店旺铺装修 &w)
{
    auto *view = w.webPage->findChild<QWebEngineView *>();
    if (!view)
        return nullptr;
    return view->focusProxy() ? view->focusProxy() : view;
}

void turnWheel(QWidget *over, QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWheelEvent e(at, over->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(over, &e);
}

class EditButtonsWebEngine : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        proxy = std::make_unique<standin::ScopedProxy>(webEngineStandIn());
        shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/editbuttons");
        QDir().mkpath(shots);
    }
    void TearDown() override
    {
        webenginetest::closeWorkspace();
        for (const QString &name : edited)
            platform::windows::remove(name);
        core::workspace::unbindAll();
        gblnLargeFont = false;
        gdblScaleX = gdblScaleY = 1.0;
        proxy.reset();
        AppTest::TearDown();
    }

    // Opens the template in a new workspace window for its page kind; the custom-area buttons are
    // shown (the edition that shows them is chosen).
    frm网店旺铺装修 *open(const Served &t, const QString &text)
    {
        webenginetest::closeWorkspace();
        wsfixtures::logInWorkspaceUser();
        core::SetUserSetting(6, QStringLiteral("1"));
        gstrPagePara.ReDim(2);
        gstrPagePara(0) = t.kind;
        gstrPagePara(1) = QStringLiteral("Kestrune");
        if (!webenginetest::openInWorkspace(text, installDir()))
            return nullptr;
        auto &w = frm网店旺铺装修::instance();
        w.optWPVer[1]->setChecked(true);
        w.optWPVer_Click(1);
        return picturesFinished(w.webPage) ? &w : nullptr;
    }

    // Every visible button stands inside its module's element; the document is at its top, its
    // pictures all loaded, its content within the canvas the size line gives. A screenshot is kept.
    void expectAgreement(frm网店旺铺装修 &w, const QString &number, const QString &state)
    {
        SCOPED_TRACE(state.toStdString());
        EXPECT_TRUE(webenginetest::waitForFrame(w.webPage)); // the engine paints the state
        EXPECT_TRUE(w.grab().save(shots + QLatin1Char('/') + number + QLatin1Char('-') + state + QStringLiteral(".png")));
        const std::vector<Marked> buttons = visibleButtons(w);
        QStringList ids;
        for (const Marked &m : buttons)
            ids << m.element;
        const PageFacts f = pageFacts(w.webPage, ids);
        // the canvas's vertical bar lies inside the window
        const QRect bar(w.vscWeb->mapTo(&w, QPoint(0, 0)), w.vscWeb->size());
        EXPECT_TRUE(w.vscWeb->isVisible());
        EXPECT_LE(bar.right(), w.width());
        EXPECT_GE(bar.left(), w.width() - 40);
        EXPECT_EQ(f.scrollX, 0);
        EXPECT_EQ(f.scrollY, 0);
        EXPECT_TRUE(f.unloaded.isEmpty()) << testsupport::show(f.unloaded.join(QLatin1Char(' ')));
        // the size line is the page's size: the content fills the canvas and ends inside it
        EXPECT_LE(f.contentBottom, w.picPage->height());
        EXPECT_GE(f.contentBottom, w.picPage->height() - 10);
        EXPECT_LE(f.contentRight, w.picPage->width());
        // no addresses or template markers are shown as text
        EXPECT_FALSE(f.text.contains(QStringLiteral("http"))) << testsupport::show(f.text);
        EXPECT_FALSE(f.text.contains(QStringLiteral("{*")) || f.text.contains(QStringLiteral("<!--"))) << testsupport::show(f.text);
        for (const Marked &m : buttons) {
            const QPoint corner = m.button->mapTo(w.picPage, QPoint(0, 0));
            const auto rect = f.rects.find(m.element);
            ASSERT_NE(rect, f.rects.end()) << "no page element " << m.element.toStdString();
            EXPECT_TRUE(rect->second.contains(corner))
                << m.element.toStdString() << ": button at " << corner.x() << "," << corner.y() << ", element at "
                << rect->second.x() << "," << rect->second.y() << " " << rect->second.width() << "x" << rect->second.height();
        }
    }

    std::unique_ptr<standin::ScopedProxy> proxy;
    QString shots;
    QStringList edited; // the dialogs stood in
};

} // namespace

TEST_F(EditButtonsWebEngine, ButtonsStayOnTheirModulesInEveryServedTemplate)
{
    ASSERT_TRUE(g_env);
    const std::vector<Served> served = servedTemplates();
    ASSERT_GE(served.size(), 3u);
    for (const Served &t : served) {
        SCOPED_TRACE(t.number.toStdString());
        const auto download = platform::http::get(kCatalogue + t.number + QStringLiteral(".gif"));
        ASSERT_EQ(download.status, 200);
        const QString text = core::DecodeBytes(download.body, QString::fromUtf16(core::kFileKey));

        frm网店旺铺装修 *opened = open(t, text);
        ASSERT_NE(opened, nullptr);
        frm网店旺铺装修 &w = *opened;
        ASSERT_FALSE(visibleButtons(w).empty());
        expectAgreement(w, t.number, QStringLiteral("loaded"));

        // ---- scrolling inside the page moves the canvas's bar, never the document ----
        QWidget *engine = engineWidget(w);
        ASSERT_NE(engine, nullptr);
        const int notch = QApplication::wheelScrollLines() * frm网店旺铺装修::kScrollLine;
        turnWheel(engine, QPoint(300, 200), QPoint(0, -120));
        EXPECT_EQ(w.vscWeb->value(), std::min(notch, w.vscWeb->maximum()));
        EXPECT_EQ(w.picPage->y(), -w.vscWeb->value());
        const int afterPage = w.vscWeb->value();
        // over an edit button of the canvas as over the page
        QWidget *button = nullptr;
        for (const Marked &m : visibleButtons(w))
            if (!button && qobject_cast<QPushButton *>(m.button) && m.button->parentWidget() == w.picPage)
                button = m.button;
        if (button) {
            turnWheel(button, QPoint(5, 5), QPoint(0, -120));
            EXPECT_EQ(w.vscWeb->value(), std::min(afterPage + notch, w.vscWeb->maximum()));
        }
        const int beforeUp = w.vscWeb->value();
        turnWheel(engine, QPoint(300, 200), QPoint(0, 120));
        EXPECT_EQ(w.vscWeb->value(), std::max(0, beforeUp - notch));
        // With content far below the page's end (as a page longer than its size line has), a wheel
        // turn, keys, a link to an anchor, focus moving down and a script's scroll all leave the
        // document at its top.
        auto documentTop = [&w] {
            return w.webPage->evaluate(QStringLiteral("window.scrollX === 0 && window.scrollY === 0")).toBool();
        };
        w.webPage->evaluate(QStringLiteral(
            "(function () { var d = document.createElement('div'); d.id = 'kestrune-tall'; d.style.height = '5000px';"
            " var a = document.createElement('a'); a.id = 'kestrune-far'; a.href = '#kestrune-far'; a.textContent = 'x';"
            " d.appendChild(document.createElement('div')).style.height = '4900px'; d.appendChild(a);"
            " document.body.appendChild(d); return document.documentElement.scrollHeight; })()"));
        // no scroll bar of the engine's takes room in the page, though the document is now far taller
        EXPECT_EQ(w.webPage->evaluate(QStringLiteral("window.innerWidth - document.documentElement.clientWidth")).toInt(), 0);
        const int barBefore = w.vscWeb->value();
        turnWheel(engine, QPoint(300, 200), QPoint(0, -120));
        EXPECT_EQ(w.vscWeb->value(), std::min(barBefore + notch, w.vscWeb->maximum()));
        for (const int key : {int(Qt::Key_PageDown), int(Qt::Key_End), int(Qt::Key_Down), int(Qt::Key_Space)}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(engine, &press);
            QCoreApplication::sendEvent(engine, &release);
        }
        // The page puts itself back at its top a moment later (longer on a busy machine; a minute
        // only on a hang).
        const auto backAtTop = [&] {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 60000) {
                wait(100);
                if (testsupport::pageHolds(documentTop))
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(backAtTop());
        for (const char *scroll : {"location.hash = '#kestrune-far'", "document.getElementById('kestrune-far').focus()",
                                   "document.getElementById('kestrune-far').scrollIntoView()", "window.scrollBy(0, 800)"}) {
            w.webPage->evaluate(QLatin1String(scroll) + QStringLiteral("; true"));
            EXPECT_TRUE(backAtTop()) << scroll;
        }
        w.webPage->evaluate(QStringLiteral("document.getElementById('kestrune-tall').remove(); true"));
        expectAgreement(w, t.number, QStringLiteral("wheel"));

        // ---- the bar at its end shows the page's last row at the frame's bottom ----
        w.vscWeb->setValue(w.vscWeb->maximum());
        EXPECT_EQ(w.picPage->y() + w.picPage->height(), w.vscWeb->height());
        expectAgreement(w, t.number, QStringLiteral("bottom"));
        w.vscWeb->setValue(0);

        // ---- an edit that changes a picture: the carousel, else a goods slot, else the matching items ----
        struct Edit {
            const std::vector<QPushButton *> *array;
            QPushButton *single;
            workspace::EditCommand command;
            QString picture;
        } edits[] = {
            {&w.cmdLBT, nullptr, workspace::EditCommand::Carousel, QStringLiteral("http://img.kestrune.example/mb/1001/lb3.jpg")},
            {&w.cmdGoods, nullptr, workspace::EditCommand::Goods, QStringLiteral("http://img.kestrune.example/mb/1001/d2.jpg")},
            {nullptr, w.cmdEditDPBB, workspace::EditCommand::DPBB, QStringLiteral("http://img.kestrune.example/g/m4.jpg")},
        };
        const Edit *edit = nullptr;
        for (const Edit &e : edits)
            if ((e.array && e.array->front()->isVisibleTo(w.picPage)) || (e.single && e.single->isVisibleTo(w.picPage))) {
                edit = &e;
                break;
            }
        ASSERT_NE(edit, nullptr);
        const workspace::EditTarget target = workspace::editTarget(edit->command);
        const QString dialog = target.dialog;
        edited << dialog;
        const QString picture = edit->picture;
        // the dialog puts another picture of the picture host in the record's first picture place
        platform::windows::add(dialog, {[picture](int) {
                                            static const QRegularExpression first(QStringLiteral("http://img\\.kestrune\\.example/[^{<\"]+\\.jpg"));
                                            QString record = gstrDlgPara(1);
                                            const auto m = first.match(record);
                                            if (m.hasMatch())
                                                record.replace(m.capturedStart(), m.capturedLength(), picture);
                                            gstrDlgPara(1) = record;
                                            gstrDlgPara(0) = QStringLiteral("1");
                                        },
                                        [] {}, [] { return false; }, [] { return true; }});
        QPushButton *editButton = edit->array ? edit->array->front() : edit->single;
        // (the matching items of an item-detail page keep their panel and need no rebuild)
        if (target.rebuilds)
            ASSERT_TRUE(rebuilt(w, [&] { editButton->click(); }));
        else
            editButton->click();
        EXPECT_TRUE(w.m.mstrTemplate.contains(picture));
        if (t.kind == QStringLiteral("1")) {
            EXPECT_TRUE(w.page.mstrPageCode.contains(picture));
        }
        expectAgreement(w, t.number, QStringLiteral("edited"));

        // ---- a smaller window ----
        w.resize(880, 600);
        expectAgreement(w, t.number, QStringLiteral("resized"));

        // ---- a large-font screen: the window scales its controls at opening ----
        gblnLargeFont = true;
        gdblScaleX = gdblScaleY = 0.8;
        frm网店旺铺装修 *large = open(t, text);
        ASSERT_NE(large, nullptr);
        expectAgreement(*large, t.number, QStringLiteral("largefont"));
        large->resize(900, 640);
        expectAgreement(*large, t.number, QStringLiteral("largefont-resized"));
        gblnLargeFont = false;
        gdblScaleX = gdblScaleY = 1.0;
        webenginetest::closeWorkspace();
    }
}
