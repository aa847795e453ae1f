// The sweep of every window: the program started as scripts/run starts it (the stand-in with the
// demonstration account demo / 123456), logged in, and then each window of the window registry
// opened in turn with the hand-off values its opener gives it (the block editors from the
// workspace's edit buttons, over a catalogue template). A picture of
// every window that comes on the screen (also the windows and message boxes it opens itself) is
// saved under SCREENS_DIR (default build/screenshots/screens), with a list of what was shown.
// Not a ctest entry: scripts/screens runs it under an X display at a chosen DPI.
#include "blocks/frm图片描述信息.h"
#include "blocks/frm网店IM设置.h"
#include "blocks/frm网店商品设置.h"
#include "blocks/frm网店编辑文字.h"
#include "blocks/frm网店背景音乐设置.h"
#include "blocks/frm网店轮播图设置.h"
#include "blocks/frm滚动图设置.h"
#include "blocks/frm编辑网页.h"
#include "blocks/itemslots.h"
#include "blocks/linkdialogs.h"
#include "core/datastorage.h"
#include "core/globals.h"
#include "core/mainform.h"
#include "core/pagefuncs.h"
#include "core/paths.h"
#include "core/signfields.h"
#include "designers/frm店铺招牌设置.h"
#include "designers/hosts.h"
#include "picture_space/frmMyUploadFiles.h"
#include "picture_tools/cropdialog.h"
#include "picture_tools/frm图像编辑.h"
#include "platform/gui/browser.h"
#include "platform/gui/real_services.h"
#include "platform/launcher.h"
#include "platform/windows.h"
#include "reseller/agentlogin.h"
#include "reseller/frm代理平台.h"
#include "shell/frmChangePassword.h"
#include "shell/frmDataGuides.h"
#include "shell/frmDataStoragePrompt.h"
#include "shell/frmLogin.h"
#include "shell/launchers.h"
#include "shell/frmMain.h"
#include "tests/designers/sign_fixture.h"
#include "tests/e2e/steps.h"
#include "tests/screens/edges.h"
#include "tests/support/modalchain.h"
#include "tests/support/windowfit.h"
#include "tools/standin/marketplace.h"
#include "tools/standin/standin.h"
#include "workspace/commands/moduleedit.h"
#include "workspace/window/frm网店旺铺装修.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QTabWidget>
#include <QScreen>
#include <QTextCursor>
#include <QTextStream>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

namespace {

// The demonstration values a window's opener hands over before showing it. Nothing a window
// opened before left in the hand-off values reaches the next one.
void handOver(const QString &name, const QString &dir)
{
    gstrDlgPara.Erase();
    gstrPagePara.Erase();
    gstrInputPara.Erase();
    gstrCropPara.Erase();
    gstrPicPara.Erase();
    gintDlgState = 0;
    if (name == u"frmMyUploadFiles") {
        gintDlgState = 2; // as the main window's picture-space button opens it: its albums, managed
    } else if (name == u"frm素材" || name == u"frm素材1" || name == u"frm素材2") {
        // As the sign designer's material commands open them, each with its page.
        const char16_t *page = name == u"frm素材"    ? designers::kBackPicturePage
                               : name == u"frm素材1" ? designers::kBackAnimationPage
                                                     : designers::kForeAnimationPage;
        gintSCFrom = 2;
        core::signdesigner::labSCURL.set(frm店铺招牌设置::materialPageAddress(QString::fromUtf16(page)));
        core::signdesigner::labBackPicURL.set(QString());
    } else if (name == u"frm图像剪裁" || name == u"frm图片尺寸设置" || name == u"frm背景图片设置") {
        // A 1200 x 900 picture for a 500 x 300 area.
        QImage picture(1200, 900, QImage::Format_RGB32);
        picture.fill(QColor(90, 140, 200));
        QPainter p(&picture);
        p.fillRect(0, 0, 600, 450, QColor(200, 60, 60));
        p.fillRect(600, 450, 600, 450, QColor(60, 160, 80));
        p.end();
        const QString source = QDir(dir).filePath(QStringLiteral("sweep-source.bmp"));
        picture.save(source);
        gstrCropPara.ReDim(6);
        gstrCropPara(0) = QStringLiteral("2"); // a block editor's item picture
        gstrCropPara(1) = QStringLiteral("0");
        gstrCropPara(2) = QStringLiteral("500");
        gstrCropPara(3) = QStringLiteral("300");
        gstrCropPara(4) = source;
        gstrCropPara(5) = QDir(dir).filePath(QStringLiteral("sweep-out.jpg"));
        gstrPicPara.ReDim(3);
        gstrPicPara(1) = QStringLiteral("500");
        gstrPicPara(2) = QStringLiteral("300");
    } else if (name == u"frm店铺招牌设置") {
        gstrDlgPara.ReDim(2);
        gstrDlgPara(0) = QStringLiteral("0");
        gstrDlgPara(1) = signfixture::record();
        gstrDlgPara(2) = QString();
    } else if (name == u"frm网店轮播图设置") {
        QString pics, links, tips;
        for (int i = 0; i < 10; ++i) {
            pics += QStringLiteral("http://img.example/a%1.jpg{,}").arg(i);
            links += QStringLiteral("http://l%1.example{,}").arg(i);
            tips += QStringLiteral("tip%1{,}").arg(i);
        }
        gstrDlgPara.ReDim(1);
        gstrDlgPara(0) = QStringLiteral("0");
        gstrDlgPara(1) = QStringLiteral("\r\n300{,}200{,}</F>300{,}200{,}</F>") + pics + QStringLiteral("</F>") + links
                         + QStringLiteral("</F>") + tips + QStringLiteral("</F>\r\nf5</F>f6</F>f7</F>f8</F>f9</F>");
    }
}

// Windows the sweep does not open by name: the start windows (seen on the way in), and the
// workspace, which is opened from the main window with a template.
bool openedElsewhere(const QString &name)
{
    static const QStringList names{QStringLiteral("frmLogin"), QStringLiteral("frmMain"), QStringLiteral("frmNetToOrvane"),
                                   QStringLiteral("frm网店旺铺装修")};
    return names.contains(name);
}

// The share of a window's pixels that the screen shows otherwise than the window draws them (a
// channel more than 48 apart): near 0 when the window is on top, large when another window's
// picture lies over part of it. The screen's picture of the window's rectangle goes to shot.
double coveredShare(QWidget &w, QImage &shot)
{
    const QImage own = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect place = QRect(w.mapToGlobal(QPoint(0, 0)), w.size()) & w.screen()->geometry();
    shot = w.screen()->grabWindow(0, place.x(), place.y(), place.width(), place.height()).toImage().convertToFormat(
        QImage::Format_RGB32);
    // Both pictures are in device pixels (1.25 a pixel at 120 DPI), the places in pixels.
    const qreal ratio = own.devicePixelRatio();
    const QPoint origin = w.mapFromGlobal(place.topLeft()) * ratio;
    if (place.isEmpty() || shot.isNull() || origin.x() + shot.width() > own.width() ||
        origin.y() + shot.height() > own.height())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto *screenRow = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        const auto *ownRow = reinterpret_cast<const QRgb *>(own.constScanLine(y + origin.y()));
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb a = screenRow[x], b = ownRow[x + origin.x()];
            if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 ||
                std::abs(qBlue(a) - qBlue(b)) > 48)
                ++differing;
        }
    }
    return double(differing) / (double(shot.width()) * shot.height());
}

// What xprop prints for one property of the window of the given id, or of the root window for 0.
QString xProperty(WId id, const QString &property)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), id ? QStringList{QStringLiteral("-id"), QString::number(id), property}
                                           : QStringList{QStringLiteral("-root"), property});
    xprop.waitForFinished(60000);
    return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
}

// The windows an X property names (of the window of the given id, or of the root window for 0),
// in the order it lists them; empty when it names none.
QList<WId> xWindows(WId id, const QString &property)
{
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x1a00007", a list as "# 0x..., 0x...".
    const QString out = xProperty(id, property);
    QList<WId> ids;
    if (const qsizetype hash = out.indexOf(QLatin1Char('#')); hash >= 0)
        for (const QString &part : out.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const WId w = part.trimmed().toULongLong(&ok, 0);
            if (ok)
                ids << w;
        }
    return ids;
}

// True when the sweep runs on X11 under a window manager, with the X tools that ask it (xprop) and
// that click and type through it (xdotool).
bool underAWindowManager()
{
    return QGuiApplication::platformName() == u"xcb" && !QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() &&
           !xWindows(0, QStringLiteral("_NET_SUPPORTING_WM_CHECK")).isEmpty();
}

// A point of the window's title bar (in the screen's pixels) that none of the windows above covers,
// away from the buttons at its right; null when there is none.
std::optional<QPoint> titleBarPoint(const QWidget &w, const QList<const QWidget *> &above)
{
    const QRect frame = w.frameGeometry();
    const int titleHeight = w.geometry().top() - frame.top();
    if (titleHeight <= 0)
        return std::nullopt;
    for (int x = frame.left() + 30; x < frame.left() + frame.width() / 2; x += 10) {
        const QPoint p(x, frame.top() + titleHeight / 2);
        if (std::none_of(above.begin(), above.end(), [&](const QWidget *a) { return a->frameGeometry().contains(p); }))
            return p;
    }
    return std::nullopt;
}

class Screens : public e2e::RoadSteps {
protected:
    void SetUp() override
    {
        RoadSteps::SetUp();
        m_dir = qEnvironmentVariable("SCREENS_DIR");
        if (m_dir.isEmpty())
            m_dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/screens");
        QDir().mkpath(m_dir);
        // One list for every test of the run.
        static bool listStarted = false;
        if (!std::exchange(listStarted, true))
            QFile::remove(QDir(m_dir).filePath(QStringLiteral("sweep.txt")));
        // The program measures the display it runs on.
        const QScreen *s = QGuiApplication::primaryScreen();
        platform::ScreenMetrics &m = env().screen.values;
        m.widthPx = s->geometry().width();
        m.heightPx = s->geometry().height();
        m.twipsPerPixelX = int(1440.0 / s->logicalDotsPerInchX());
        m.twipsPerPixelY = int(1440.0 / s->logicalDotsPerInchY());
        log(QStringLiteral("screen %1 x %2, %3 dpi logical, device pixel ratio %4, %5 twips per pixel")
                     .arg(m.widthPx)
                     .arg(m.heightPx)
                     .arg(s->logicalDotsPerInchX())
                     .arg(s->devicePixelRatio())
                     .arg(m.twipsPerPixelX));
    }
    void TearDown() override
    {
        if (m_edges.windows > 0) {
            log(m_edges.summary());
            std::printf("%s\n", qPrintable(m_edges.summary()));
        }
        // Windows opened without their opener may ask for pages the demonstration lacks.
        e2e::standIn().clearRecords();
        RoadSteps::TearDown();
    }

    // Saves the window's picture once every browser in it has loaded its page. A window may ask
    // for its page after it is shown (the agent agreement first fetches it, then loads it): a
    // browser without a page is waited for until the window has stayed quiet a while, nothing in it
    // loading, after which it counts as one the window loads only on a command.
    void take(QWidget *window, const QString &name)
    {
        // A window may close itself meanwhile (its timer ran its course).
        const QPointer<QWidget> w(window);
        const auto hasPage = [](const platform::WebBrowser *p) { return !p->locationUrl().isEmpty(); };
        QElapsedTimer quiet;
        quiet.start();
        qsizetype withPage = -1;
        const auto loaded = [&] {
            if (!w)
                return true;
            const QList<platform::WebBrowser *> pages = w->findChildren<platform::WebBrowser *>();
            const qsizetype n = std::count_if(pages.begin(), pages.end(), hasPage);
            if (n != std::exchange(withPage, n) ||
                std::any_of(pages.begin(), pages.end(), [](const platform::WebBrowser *p) { return p->isBusy(); })) {
                quiet.start();
                return false;
            }
            constexpr qint64 kQuiet = 3000;
            return n == pages.size() || quiet.elapsed() >= kQuiet;
        };
        if (!e2e::waitFor(loaded, 60000) && w)
            log(QStringLiteral("  %1: a browser was still loading when its picture was taken").arg(name));
        e2e::waitFor([] { return false; }, 400);
        if (!w) {
            log(QStringLiteral("  %1: closed itself before its picture was taken").arg(name));
            return;
        }
        QString file = name;
        file.replace(QLatin1Char('/'), QLatin1Char('_'));
        int &n = m_taken[file];
        if (n++ > 0)
            file += QStringLiteral("_%1").arg(n);
        const bool saved = w->grab().save(QDir(m_dir).filePath(file + QStringLiteral(".png")));
        log(QStringLiteral("%1.png  \"%2\"  %3 x %4%5")
                .arg(file, w->windowTitle())
                .arg(w->width())
                .arg(w->height())
                .arg(saved ? QString() : QStringLiteral("  (not saved)")));
        // Every visible control lies inside the window.
        const QStringList outside = testsupport::controlsOutside(w);
        for (const QString &control : outside)
            log(QStringLiteral("  %1: past the window's edge: %2").arg(name, control));
        EXPECT_TRUE(outside.isEmpty()) << testsupport::show(name) << " shows controls past its edges";
        checkEdges(w, file);
    }

    // The frame edges of the window's controls as the screen shows them (tests/screens/edges.h);
    // the screen's picture of a window with a missing edge goes to <file>-edges.png.
    void checkEdges(QWidget *w, const QString &file)
    {
        const int missingBefore = m_edges.missing;
        for (const QString &line :
             screens::checkFrameEdges(w, file, m_edges, QDir(m_dir).filePath(file + QStringLiteral("-edges.png"))))
            log(line);
        EXPECT_EQ(m_edges.missing, missingBefore) << testsupport::show(file) << ": frame edges missing on the screen";
    }

    // States of a window beyond the one it opens in, taken while it is on the screen.
    void takeMoreStates(QWidget *window, const QString &name)
    {
        if (auto *editor = dynamic_cast<frm图像编辑 *>(window)) {
            editor->imgText_Click(); // the text note and its panel
            take(editor, name + QStringLiteral("_note"));
        }
        if (auto *space = dynamic_cast<frmMyUploadFiles *>(window)) {
            // The goods album of the demonstration picture space, its pictures with their
            // thumbnails and check boxes.
            if (QTreeWidgetItem *node = space->nodeByKey(QStringLiteral("wwwgoods"))) {
                space->tvwDir->setCurrentItem(node);
                space->tvwDir_NodeClick(node);
                take(space, name + QStringLiteral("_goods"));
            } else {
                log(QStringLiteral("  %1: no goods album").arg(name));
            }
        }
        if (auto *scrolling = dynamic_cast<frm滚动图设置 *>(window)) {
            // The first slot's link and tip boxes with an address and a tip of Chinese and Latin
            // text that wrap, the caret on their second lines (the tip's box has the focus).
            scrolling->txtURL[0]->setText(QStringLiteral("http://item.marketplace.example/item.htm?id=3003"));
            scrolling->txtTipText[0]->setText(QStringLiteral("春季新款纯棉长袖衬衫 Men shirt 男士商务休闲修身衬衫 夏季新款"));
            for (blocks::TextArea *box : {scrolling->txtURL[0], scrolling->txtTipText[0]}) {
                QTextCursor cursor = box->textCursor();
                cursor.movePosition(QTextCursor::Start);
                cursor.movePosition(QTextCursor::Down);
                box->setTextCursor(cursor);
            }
            scrolling->txtTipText[0]->setFocus();
            take(scrolling, name + QStringLiteral("_second_lines"));
        }
    }

    // Opens a block editor (a W) the way the workspace opens it (command, with the record of the
    // block at place in the workspace's template handed over) and takes its picture.
    template <class W>
    void editFromWorkspace(frm网店旺铺装修 &ws, const QString &name, const core::ModulePlace &place,
                           const std::function<void()> &command)
    {
        log(QStringLiteral("open %1 from the workspace").arg(name));
        if (!workspace::presentRecord(ws.m.mstrTemplate, place)) {
            log(QStringLiteral("  %1: the template has no %2 block").arg(name, place.section));
            return;
        }
        bool shown = false;
        onModal<W>([&](W &f) {
            shown = true;
            const QPointer<platform::FormBase> alive(&f);
            take(&f, name);
            if (alive)
                takeMoreStates(alive, name);
            if (alive)
                alive->Unload();
        });
        command();
        if (shown)
            m_fromOpener << name;
        else
            log(QStringLiteral("  %1: not shown").arg(name));
    }
    template <class W>
    void editFromWorkspace(frm网店旺铺装修 &ws, workspace::EditCommand command, const std::function<void()> &click)
    {
        const workspace::EditTarget target = workspace::editTarget(command, 0);
        editFromWorkspace<W>(ws, target.dialog, target.place, click);
    }

    // Runs ask() with the real dialogs and message boxes in force (the sweep's own answer them
    // otherwise); each standard dialog or message box that comes is taken from the screen, with
    // whatever it covers, and closed.
    void withRealDialogs(const QString &name, const std::function<void()> &ask)
    {
        const platform::Services sweep = platform::services();
        platform::gui::installRealServices();
        platform::Services mixed = sweep;
        mixed.dialogs = platform::services().dialogs;
        mixed.messageBox = platform::services().messageBox;
        platform::install(mixed);
        int shots = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (!dialog || (!qobject_cast<QFileDialog *>(dialog) && !qobject_cast<QMessageBox *>(dialog)))
                return;
            if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                // Once the folder is read: its rows are there.
                const auto *view = files->findChild<QAbstractItemView *>(QStringLiteral("treeView"));
                if (!view || view->model()->rowCount(view->rootIndex()) == 0)
                    return;
            }
            e2e::waitFor([] { return false; }, 600);
            const QString file = QStringLiteral("%1_screen%2.png").arg(name).arg(++shots);
            const QPixmap screen = dialog->screen()->grabWindow(0);
            screen.save(QDir(m_dir).filePath(file));
            log(QStringLiteral("%1  \"%2\" (the screen)").arg(file, dialog->windowTitle()));
            dialog->reject();
        });
        poll.start(100);
        ask();
        poll.stop();
        platform::install(sweep);
    }

    // The window, shown over the main window, is what the screen shows in its rectangle; the
    // screen's whole picture goes to over-<name>.png.
    void expectOnTop(platform::FormBase &w, const QString &name)
    {
        e2e::waitFor([&w] { return w.windowHandle() && w.windowHandle()->isExposed(); }, 60000);
        e2e::waitFor([] { return false; }, 600);
        ASSERT_TRUE(frmMain::exists() && frmMain::instance().isVisible());
        EXPECT_TRUE(QRect(w.mapToGlobal(QPoint(0, 0)), w.size())
                        .intersects(QRect(frmMain::instance().mapToGlobal(QPoint(0, 0)), frmMain::instance().size())))
            << testsupport::show(name);
        QImage shot;
        const double covered = coveredShare(w, shot);
        w.screen()->grabWindow(0).save(QDir(m_dir).filePath(QStringLiteral("over-%1.png").arg(name)));
        log(QStringLiteral("over-%1.png  %2 x %3 at %4,%5; %6% of its pixels shown otherwise")
                .arg(name)
                .arg(w.width())
                .arg(w.height())
                .arg(w.mapToGlobal(QPoint(0, 0)).x())
                .arg(w.mapToGlobal(QPoint(0, 0)).y())
                .arg(covered * 100, 0, 'f', 2));
        if (covered > 0.01) {
            shot.save(QDir(m_dir).filePath(QStringLiteral("over-%1-screen.png").arg(name)));
            w.grab().save(QDir(m_dir).filePath(QStringLiteral("over-%1-own.png").arg(name)));
        }
        EXPECT_LE(covered, 0.01) << testsupport::show(name) << " is covered on the screen";
    }

    // A line of the list, written at once (a window that ends the process leaves the list whole).
    void log(const QString &line)
    {
        m_log << line;
        QFile f(QDir(m_dir).filePath(QStringLiteral("sweep.txt")));
        if (f.open(QIODevice::WriteOnly | QIODevice::Append))
            QTextStream(&f) << line << '\n';
    }

    QString m_dir;
    QStringList m_log;
    std::map<QString, int> m_taken;
    screens::EdgeCounts m_edges;
    QStringList m_fromOpener; // windows taken as their openers opened them
};

} // namespace

TEST_F(Screens, EveryWindow)
{
    startProgram();
    ASSERT_TRUE(loginWindowReady());
    take(&frmLogin::instance(), QStringLiteral("frmLogin"));
    logIn(QStringLiteral("demo"), QStringLiteral("123456"));
    ASSERT_TRUE(frmMain::exists());
    take(&frmMain::instance(), QStringLiteral("frmMain"));

    // The workspace with a catalogue template of the shop's home page: its tool bar, the edition
    // choice and the first tip; then the editors of the template's blocks, as its edit buttons open
    // them (whatever they say is taken with its default answer).
    using workspace::EditCommand;
    inWorkspace(e2e::PageKind::ShopHome, [&](frm网店旺铺装修 &ws) {
        take(&ws, QStringLiteral("frm网店旺铺装修"));
        if (!pickCatalogueTemplate(ws, QStringLiteral("1002"), true, e2e::newerShopAddress()))
            return;
        take(&ws, QStringLiteral("frm网店旺铺装修_template"));
        checkMessages(false);
        editFromWorkspace<frm店铺网址设置>(ws, EditCommand::ShopHome, [&] { ws.cmdShopHome_Click(0); });
        editFromWorkspace<frm信用评价设置>(ws, EditCommand::Credit, [&] { ws.cmdCredit_Click(0); });
        editFromWorkspace<frm收藏本店设置>(ws, EditCommand::Favorites, [&] { ws.cmdFavorites_Click(0); });
        editFromWorkspace<frm网店背景音乐设置>(ws, EditCommand::Bgsound, [&] { ws.cmdBgsound_Click(); });
        editFromWorkspace<frm网店编辑文字>(ws, EditCommand::Text, [&] { ws.cmdEditTxt_Click(0); });
        editFromWorkspace<frm网店IM设置>(ws, EditCommand::IM, [&] { ws.cmdEditIM_Click(0); });
        editFromWorkspace<frm滚动图设置>(ws, EditCommand::ScrollPic, [&] { ws.cmdScrollPic_Click(0); });
        editFromWorkspace<frm网店商品设置>(ws, EditCommand::Goods, [&] { ws.cmdGoods_Click(0); });
        editFromWorkspace<frm网店轮播图设置>(ws, EditCommand::Carousel, [&] { ws.cmdLBT_Click(0); });
    });
    // The item-detail page's editors, with a catalogue template of the item-detail page.
    inWorkspace(e2e::PageKind::ItemDetail, [&](frm网店旺铺装修 &ws) {
        if (!pickCatalogueTemplate(ws, QStringLiteral("2001")))
            return;
        take(&ws, QStringLiteral("frm网店旺铺装修_itemdetail"));
        editFromWorkspace<frm搭配宝贝设置>(ws, EditCommand::DPBB, [&] { ws.cmdEditDPBB_Click(); });
        editFromWorkspace<frm相关宝贝设置>(ws, EditCommand::XGBB, [&] { ws.cmdEditXGBB_Click(); });
        editFromWorkspace<frm编辑网页>(ws, QStringLiteral("frm编辑网页"), {QStringLiteral("HTML_GoodsText_Set"), QString(), 0},
                          [&] { ws.cmdEditBBInfo_Click(); });
        editFromWorkspace<frm图片描述信息>(ws, QStringLiteral("frm图片描述信息"), {QStringLiteral("HTML_GoodsPic_Set"), QString(), 0},
                          [&] { ws.cmdEditPicTxt_Click(0); });
    });

    // The agent platform of the demonstration agent, its header with a member name of 20
    // characters, and its deduction records.
    if (reseller::agentLogin(QStringLiteral("dl8001"), QStringLiteral("123456"), QStringLiteral("1"), {}) ==
        reseller::LoginResult::LoggedIn) {
        gstrAgentInfo(0, 0) = QStringLiteral("会员名称二十个字的会员名称二十个字的会员");
        frm代理平台 &agent = frm代理平台::instance();
        agent.Show();
        take(&agent, QStringLiteral("frm代理平台_header"));
        agent.sstDLPT->setCurrentIndex(frm代理平台::kChargePage);
        agent.cmdKFInfo->click();
        take(&agent, QStringLiteral("frm代理平台_扣费信息查询"));
        frm代理平台::unload();
        platform::flushUnloadedForms();
    } else {
        log(QStringLiteral("  frm代理平台: the demonstration agent could not log in"));
    }

    // Every other window by name; what it opens itself is taken as it comes, and so are its
    // messages.
    checkMessages(false);
    QString current;
    onAnyModal([&](platform::FormBase &f) {
        const QPointer<platform::FormBase> alive(&f);
        take(&f, current);
        if (alive)
            takeMoreStates(alive, current);
        if (alive)
            alive->Unload();
    });
    QStringList names = platform::windows::names();
    names.sort();
    for (const QString &name : names) {
        if (openedElsewhere(name) || m_fromOpener.contains(name))
            continue;
        current = name;
        const std::size_t messagesBefore = env().messageBox.shown.size();
        const int takenBefore = int(m_log.size());
        log(QStringLiteral("open %1").arg(name));
        handOver(name, m_dir);
        platform::windows::Show(name, platform::windows::modal);
        platform::windows::Unload(name);
        platform::flushUnloadedForms();
        for (std::size_t i = messagesBefore; i < env().messageBox.shown.size(); ++i)
            log(QStringLiteral("  %1: message \"%2\"").arg(name, env().messageBox.shown[i].text.left(80)));
        if (int(m_log.size()) == takenBefore + 1)
            log(QStringLiteral("  %1: not shown").arg(name));
    }

    // The data-storage dialog under a home folder whose path is too long for its line.
    {
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", home + "/a-home-folder-of-the-shop-owner-with-a-rather-long-name");
        current = core::kDataStorageDialog + QStringLiteral("_longhome");
        log(QStringLiteral("open %1").arg(current));
        platform::windows::Show(core::kDataStorageDialog, platform::windows::modal);
        platform::windows::Unload(core::kDataStorageDialog);
        platform::flushUnloadedForms();
        qputenv("HOME", home);
    }
    // The import window with a shop address the marketplace does not know, and its message.
    {
        current = QStringLiteral("frm导入淘宝店铺_unknown");
        log(QStringLiteral("open %1").arg(current));
        core::mainform::labTBShopURL.set(QStringLiteral("http://shop9999999.") +
                                         standin::newerShopHost().section(QLatin1Char('.'), 1));
        withRealDialogs(current, [] {
            platform::windows::Show(QStringLiteral("frm导入淘宝店铺"), platform::windows::modal);
            platform::windows::Unload(QStringLiteral("frm导入淘宝店铺"));
            platform::flushUnloadedForms();
        });
        core::mainform::labTBShopURL.set(QString());
    }
    // The standard file dialogs in the data-storage folder, which holds folders and a file.
    {
        QDir(gstrDataPath).mkpath(QStringLiteral("sweep-folder"));
        QImage sample(40, 30, QImage::Format_RGB32);
        sample.fill(Qt::darkCyan);
        sample.save(QDir(gstrDataPath).filePath(QStringLiteral("sweep-picture.jpg")));
        log(QStringLiteral("open the standard file dialogs"));
        withRealDialogs(QStringLiteral("filedialog_open"), [] {
            platform::FileDialogRequest request;
            request.title = QStringLiteral("打开");
            request.filter = QStringLiteral("图像文件(*.gif;*.jpg;)|*.gif;*.jpg");
            platform::dialogs().openFile(request);
        });
        withRealDialogs(QStringLiteral("filedialog_folder"),
                        [] { platform::dialogs().chooseFolder(QStringLiteral("请选择Kestrune数据存储文件夹："), QString()); });
    }

    env().exit.codes.clear(); // a window's exit button ends nothing in the sweep
    checkMessages(true);
    closeProgram();
}

// The dialogs a user meets over the main window are on top of it on the screen: in each dialog's
// rectangle the screen shows the dialog's own picture, nothing of the main window's panels.
TEST_F(Screens, DialogsOverTheMainWindowAreOnTop)
{
    startProgram();
    ASSERT_TRUE(loginWindowReady());
    bool firstRun = false;
    onModal<frm数据存储提示>([&](frm数据存储提示 &d) {
        firstRun = true;
        expectOnTop(d, QStringLiteral("frm数据存储提示"));
        d.cmdOK->click();
    });
    logIn(QStringLiteral("demo"), QStringLiteral("123456"));
    ASSERT_TRUE(frmMain::exists());
    EXPECT_TRUE(firstRun) << "the first-run data-storage dialog did not come";

    onModal<frm数据备份>([&](frm数据备份 &d) {
        expectOnTop(d, QStringLiteral("frm数据备份"));
        d.Unload();
    });
    onModal<frm数据还原>([&](frm数据还原 &d) {
        expectOnTop(d, QStringLiteral("frm数据还原"));
        d.Unload();
    });
    onModal<frm修改密码>([&](frm修改密码 &d) {
        expectOnTop(d, QStringLiteral("frm修改密码"));
        d.Unload();
    });
    for (const QString &name : {shell::launch::backupGuide, shell::launch::restoreGuide, shell::launch::passwordChange}) {
        platform::windows::Show(name, platform::windows::modal);
        platform::windows::Unload(name);
        platform::flushUnloadedForms();
    }
    EXPECT_TRUE(waitingModals().isEmpty()) << testsupport::show(waitingModals().join(QStringLiteral(", ")));
    closeProgram();
}

// Under the window manager a modal window stays above the window it blocks: each names that window
// as the one it belongs to (WM_TRANSIENT_FOR, also after the workspace's native window is made
// anew for its page), and a click on the blocked main window's title bar (and a raise of it by
// a program) raises the main window with the workspace and the workspace's dialog still above it;
// so does a message box of the dialog, above the dialog, the workspace and the main window.
TEST_F(Screens, ModalWindowsStayAboveTheWindowsTheyBlock)
{
    if (!underAWindowManager())
        GTEST_SKIP() << "runs under a window manager on X11 (scripts/screens)";
    startProgram();
    ASSERT_TRUE(loginWindowReady());
    logIn(QStringLiteral("demo"), QStringLiteral("123456"));
    ASSERT_TRUE(frmMain::exists());
    frmMain &main = frmMain::instance();
    main.move(0, 0); // its title bar stays clear of the workspace, which is centred

    bool clicked = false;
    inWorkspace(e2e::PageKind::ShopHome, [&](frm网店旺铺装修 &ws) {
        ASSERT_TRUE(pickCatalogueTemplate(ws, QStringLiteral("1002")));
        onModal<frm网店背景音乐设置>([&](frm网店背景音乐设置 &music) {
            e2e::waitFor([&] { return music.windowHandle() && music.windowHandle()->isExposed(); }, 60000);
            e2e::waitFor([] { return false; }, 600);
            const auto transientFor = [](QWidget &w) { return xWindows(w.winId(), QStringLiteral("WM_TRANSIENT_FOR")); };
            EXPECT_EQ(transientFor(ws), QList<WId>{main.winId()}) << "the workspace's window beneath";
            EXPECT_EQ(transientFor(music), QList<WId>{ws.winId()}) << "the music dialog's window beneath";

            const std::optional<QPoint> title = titleBarPoint(main, {&ws, &music});
            ASSERT_TRUE(title) << "the main window's title bar is covered";
            const QPoint device = *title * main.devicePixelRatio();
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(device.x()),
                                                          QString::number(device.y()), QStringLiteral("click"),
                                                          QStringLiteral("1")});
            // And as a program raises it (XRaiseWindow, which the window manager carries out).
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), QString::number(main.winId())});
            clicked = true;
            e2e::waitFor([] { return false; }, 800);
            const QList<WId> stacking = xWindows(0, QStringLiteral("_NET_CLIENT_LIST_STACKING")); // bottom to top
            const qsizetype mainAt = stacking.indexOf(main.winId()), wsAt = stacking.indexOf(ws.winId()),
                            musicAt = stacking.indexOf(music.winId());
            EXPECT_GE(mainAt, 0);
            EXPECT_LT(mainAt, wsAt) << "the main window was raised over the workspace";
            EXPECT_LT(wsAt, musicAt) << "the workspace was raised over its dialog";
            QImage shot;
            const double covered = coveredShare(music, shot);
            main.screen()->grabWindow(0).save(QDir(m_dir).filePath(QStringLiteral("raised-main.png")));
            log(QStringLiteral("raised-main.png  the main window's title bar clicked; stacking main %1, workspace %2, "
                               "music dialog %3; %4% of the dialog's pixels shown otherwise")
                    .arg(mainAt)
                    .arg(wsAt)
                    .arg(musicAt)
                    .arg(covered * 100, 0, 'f', 2));
            EXPECT_LE(covered, 0.01) << "the music dialog is covered on the screen";

            // The dialog's clipboard message (the help page's address, when no browser opens it),
            // the program's own box: held above the dialog, and still on top of the dialog, the
            // workspace and the main window once the main window is raised.
            const platform::Services sweep = platform::services();
            platform::gui::installRealServices();
            platform::Services mixed = sweep;
            mixed.messageBox = platform::services().messageBox;
            platform::install(mixed);
            env().launcher.openDefaultResult = false;
            env().launcher.startBrowserResult = false;
            bool messageSeen = false;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
                    return;
                poll.stop();
                messageSeen = true;
                e2e::waitFor([] { return false; }, 600);
                EXPECT_EQ(transientFor(*box), QList<WId>{music.winId()}) << "the message's window beneath";
                QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), QString::number(main.winId())});
                e2e::waitFor([] { return false; }, 800);
                const QList<WId> after = xWindows(0, QStringLiteral("_NET_CLIENT_LIST_STACKING"));
                const qsizetype boxAt = after.indexOf(box->winId()), mainNow = after.indexOf(main.winId()),
                                wsNow = after.indexOf(ws.winId()), musicNow = after.indexOf(music.winId());
                EXPECT_GE(mainNow, 0);
                EXPECT_LT(mainNow, boxAt) << "the main window was raised over the message";
                EXPECT_LT(wsNow, boxAt) << "the workspace is over the message";
                EXPECT_LT(musicNow, boxAt) << "the music dialog is over the message";
                QImage boxShot;
                const double boxCovered = coveredShare(*box, boxShot);
                main.screen()->grabWindow(0).save(QDir(m_dir).filePath(QStringLiteral("raised-main-message.png")));
                log(QStringLiteral("raised-main-message.png  the main window raised under the music dialog's message; "
                                   "stacking main %1, workspace %2, music dialog %3, message %4; %5% of the "
                                   "message's pixels shown otherwise")
                        .arg(mainNow)
                        .arg(wsNow)
                        .arg(musicNow)
                        .arg(boxAt)
                        .arg(boxCovered * 100, 0, 'f', 2));
                EXPECT_LE(boxCovered, 0.01) << "the music dialog's message is covered on the screen";
                box->done(QMessageBox::Ok);
            });
            poll.start(50);
            music.labHowToGetMusicURL_Click();
            poll.stop();
            platform::install(sweep);
            EXPECT_TRUE(messageSeen) << "the music dialog's message did not come";
            music.Unload();
        });
        ws.cmdBgsound_Click();
    });
    EXPECT_TRUE(clicked) << "the music dialog did not come";
    closeProgram();
}

namespace {

// A click at a point of the screen (in the screen's pixels), through the X server as the mouse
// gives it.
void xClick(const QPoint &at, qreal ratio)
{
    const QPoint device = at * ratio;
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(device.x()),
                                                  QString::number(device.y()), QStringLiteral("click"),
                                                  QStringLiteral("1")});
}

// The close box at the right end of a window's title bar (openbox's frame), in the screen's pixels.
QPoint closeBox(const QWidget &w)
{
    const QRect frame = w.frameGeometry();
    const int title = w.geometry().top() - frame.top();
    return {frame.right() - title / 2, frame.top() + title / 2};
}

} // namespace

// A message that comes up while an open waits takes its answer. An open asked for by a press of
// a button waits for the desktop's opener; meanwhile the main window is closed with its title
// bar's close box, and its exit question is answered through the X server, by a click on 否 or by
// Escape, while the wait lasts and after it (the opener answered while the question was up). The
// main window stays, and a second press of the button during the wait opens nothing more.
TEST_F(Screens, AMessageThatComesUpWhileAnOpenWaitsTakesItsAnswer)
{
    if (!underAWindowManager())
        GTEST_SKIP() << "runs under a window manager on X11 (scripts/screens)";
    startProgram();
    ASSERT_TRUE(loginWindowReady());
    logIn(QStringLiteral("demo"), QStringLiteral("123456"));
    ASSERT_TRUE(frmMain::exists());
    frmMain &main = frmMain::instance();
    main.move(0, 0);
    // The button that asks for the open, in a window of its own beside the main window.
    QPushButton button(QStringLiteral("打开网页"));
    button.resize(160, 50);
    button.move(main.frameGeometry().right() + 40, 200);
    button.show();
    e2e::waitFor([&] { return button.windowHandle() && button.windowHandle()->isExposed() && main.windowHandle()->isExposed(); },
                 60000);
    e2e::waitFor([] { return false; }, 600);
    const qreal ratio = main.devicePixelRatio();
    const QString url = QStringLiteral("http://www.kestrune.example/vhelp/lesson1.html");

    const platform::Services sweep = platform::services();
    platform::gui::installRealServices();
    platform::Services mixed = sweep;
    mixed.messageBox = platform::services().messageBox;
    const QByteArray searchPath = qgetenv("PATH");

    const struct {
        const char *name;
        bool escape;
        bool afterTheWait;
    } runs[] = {
        {"否 clicked while the wait lasts", false, false},
        {"Escape while the wait lasts", true, false},
        {"否 clicked after the wait", false, true},
        {"Escape after the wait", true, true},
    };
    for (const auto &r : runs) {
        SCOPED_TRACE(r.name);
        log(QStringLiteral("open while the exit question comes up: %1").arg(QString::fromUtf8(r.name)));
        // The desktop's opener holds the open until the test lets it go; the wait lasts as long.
        const testsupport::StubProgram opener(QStringLiteral("xdg-open"), 0, 3600 * 1000);
        qputenv("PATH", QFile::encodeName(opener.folder()) + ':' + searchPath);
        platform::DesktopLauncher launcher(opener.folder() + QStringLiteral("/x-www-browser"), 3600 * 1000);
        mixed.launcher = &launcher;
        platform::install(mixed);

        int presses = 0;
        bool returned = false;
        const QMetaObject::Connection pressed = QObject::connect(&button, &QPushButton::clicked, [&] {
            ++presses;
            core::OpenWebPage(url);
            returned = true;
        });
        const auto box = [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); };
        const auto answer = [&] {
            QMessageBox *b = box();
            if (r.escape) {
                QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                                              QString::number(b->winId())});
                QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
            } else {
                QAbstractButton *no = b->button(QMessageBox::No);
                xClick(no->mapToGlobal(no->rect().center()), ratio);
            }
        };
        bool askedInTheWait = false;
        testsupport::Steps steps;
        steps.then(QStringLiteral("the open waiting"), [&] { return !opener.pauses().empty(); }, [&] {
            // A second press of the button, then the main window's close box.
            xClick(button.mapToGlobal(button.rect().center()), ratio);
            xClick(closeBox(main), ratio);
        });
        steps.then(QStringLiteral("the exit question"), [&] {
            const QMessageBox *b = box();
            return b && b->windowHandle() && b->windowHandle()->isExposed() &&
                   b->text() == QStringLiteral("您真的要退出Kestrune软件系统吗？");
        }, [&] {
            askedInTheWait = !returned;
            const QString file = QStringLiteral("pending-open-question-%1.png").arg(&r - runs + 1);
            main.screen()->grabWindow(0).save(QDir(m_dir).filePath(file));
            log(QStringLiteral("%1  the exit question while the open waits").arg(file));
            if (r.afterTheWait)
                opener.endPauses();
            else
                answer();
        });
        if (r.afterTheWait)
            steps.then(QStringLiteral("the end of the wait"), [&] { return testsupport::keyReachesWindow(main); }, answer);
        steps.then(QStringLiteral("the question answered"), [&] { return !box(); }, [&] { opener.endPauses(); })
            .then(QStringLiteral("the open's return"), [&] { return returned; });
        steps.start([&] {
            if (QMessageBox *b = box())
                b->done(QMessageBox::No);
            opener.endPauses();
        });
        xClick(button.mapToGlobal(button.rect().center()), ratio);
        while (!steps.finished())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QObject::disconnect(pressed);
        platform::install(sweep);
        qputenv("PATH", searchPath);

        EXPECT_TRUE(askedInTheWait) << "the question came after the open had returned";
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(opener.calls(), QStringList{url});
        EXPECT_TRUE(frmMain::exists() && main.isVisible());
        EXPECT_FALSE(env().exit.exited());
        log(QStringLiteral("  presses %1, opens %2, the main window %3")
                .arg(presses)
                .arg(opener.calls().size())
                .arg(frmMain::exists() && main.isVisible() ? QStringLiteral("open") : QStringLiteral("gone")));
        if (steps.failed())
            break; // the next runs would hang the same way
    }
    closeProgram();
}

namespace {

// The bits of the motif window manager's hints (_MOTIF_WM_HINTS) that a window without a control
// box must not ask for: the window menu, minimise, maximise and close, or everything at once.
constexpr quint32 kMotifFunctionsGiven = 1u << 0, kMotifDecorationsGiven = 1u << 1;
constexpr quint32 kMotifFunctionAll = 1u << 0, kMotifMinimise = 1u << 3, kMotifMaximise = 1u << 4, kMotifClose = 1u << 5;
constexpr quint32 kMotifDecorAll = 1u << 0, kMotifDecorTitle = 1u << 3, kMotifDecorMenu = 1u << 4,
                  kMotifDecorMinimise = 1u << 5, kMotifDecorMaximise = 1u << 6;

// The values of a property that holds a list ("NAME(TYPE) = a, b, c"); empty when it is not set.
QStringList xValues(WId id, const QString &property)
{
    const QString out = xProperty(id, property);
    const qsizetype equals = out.indexOf(QLatin1String(" = "));
    if (equals < 0)
        return {};
    QStringList values = out.mid(equals + 3).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &v : values)
        v = v.trimmed();
    return values;
}

// A size xprop prints in WM_NORMAL_HINTS ("program specified minimum size: 520 by 280").
QSize normalHintSize(const QString &hints, const QString &which)
{
    const QString lead = QStringLiteral("program specified %1 size: ").arg(which);
    const qsizetype at = hints.indexOf(lead);
    if (at < 0)
        return {};
    const QStringList parts = hints.mid(at + lead.size()).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
    return parts.size() >= 3 ? QSize(parts[0].toInt(), parts[2].toInt()) : QSize();
}

// Counts the close requests that reach a window (from its title bar, through the window manager).
class CloseRequests final : public QObject {
public:
    explicit CloseRequests(QWidget &window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        return false;
    }
};

} // namespace

// The windows without a control box (the data-storage dialog of the first start, the backup and
// the restore instructions) tell the window manager that they have a title bar and nothing to
// press in it: their motif hints ask for no window menu, no minimise, no maximise and no close,
// and their size is fixed. What the window manager grants them (_NET_WM_ALLOWED_ACTIONS) and the
// screen's picture of each frame go to the list and to frame-<name>.png. A click on the close box
// the window manager draws anyway leaves the data-storage dialog open (only its own buttons
// decide) and closes an instruction window (it takes no decision). The crop dialog, which has no
// title bar at all, gets no frame.
TEST_F(Screens, WindowsWithoutAControlBoxAskForNoTitleBarButtons)
{
    if (!underAWindowManager())
        GTEST_SKIP() << "runs under a window manager on X11 (scripts/screens)";
    const auto check = [this](platform::FormBase &w, const QString &name) {
        SCOPED_TRACE(name.toStdString());
        // The hints are written before the window is mapped; the window manager frames it before
        // it is exposed.
        ASSERT_TRUE(e2e::waitFor([&w] { return w.windowHandle() && w.windowHandle()->isExposed(); }, 60000));
        EXPECT_TRUE(e2e::waitFor([&w] { return w.frameGeometry().top() < w.geometry().top(); }, 60000))
            << "the window manager gave the window no title bar";
        const QStringList motif = xValues(w.winId(), QStringLiteral("_MOTIF_WM_HINTS"));
        ASSERT_GE(motif.size(), 3) << "the window has no motif hints: " << testsupport::show(motif.join(u','));
        const quint32 flags = motif[0].toUInt(nullptr, 0), functions = motif[1].toUInt(nullptr, 0),
                      decorations = motif[2].toUInt(nullptr, 0);
        EXPECT_TRUE(flags & kMotifFunctionsGiven) << "the hints leave the functions to the window manager";
        EXPECT_EQ(functions & (kMotifFunctionAll | kMotifMinimise | kMotifMaximise | kMotifClose), 0u)
            << "functions 0x" << std::hex << functions;
        if (flags & kMotifDecorationsGiven) {
            EXPECT_TRUE(decorations & kMotifDecorTitle) << "decorations 0x" << std::hex << decorations;
            EXPECT_EQ(decorations & (kMotifDecorAll | kMotifDecorMenu | kMotifDecorMinimise | kMotifDecorMaximise), 0u)
                << "decorations 0x" << std::hex << decorations;
        }
        const QString normal = xProperty(w.winId(), QStringLiteral("WM_NORMAL_HINTS"));
        const QSize least = normalHintSize(normal, QStringLiteral("minimum")),
                    most = normalHintSize(normal, QStringLiteral("maximum"));
        EXPECT_TRUE(least.isValid() && least == most) << "the size is not fixed: " << testsupport::show(normal);

        // What the window manager makes of it, for the list.
        const QStringList allowed = xValues(w.winId(), QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
        QStringList granted;
        for (const auto &[action, button] : {std::pair{"_NET_WM_ACTION_CLOSE", "close"},
                                             std::pair{"_NET_WM_ACTION_MINIMIZE", "minimise"},
                                             std::pair{"_NET_WM_ACTION_MAXIMIZE_HORZ", "maximise"}})
            if (allowed.contains(QLatin1String(action)))
                granted << QLatin1String(button);
        const QRect frame = w.frameGeometry();
        w.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .save(QDir(m_dir).filePath(QStringLiteral("frame-%1.png").arg(name)));
        log(QStringLiteral("frame-%1.png  motif hints %2; size %3 x %4 fixed; type %5; the window manager "
                           "grants %6")
                .arg(name, motif.join(QStringLiteral(", ")))
                .arg(least.width())
                .arg(least.height())
                .arg(xValues(w.winId(), QStringLiteral("_NET_WM_WINDOW_TYPE")).join(QStringLiteral(", ")),
                     granted.isEmpty() ? QStringLiteral("no title-bar action")
                                       : granted.join(QStringLiteral(", ")) + QStringLiteral(" all the same")));
    };
    // A click on the close box the window manager draws at the right end of the title bar; true
    // once the window has had the close request.
    const auto clickCloseBox = [](platform::FormBase &w) {
        const CloseRequests requests(w);
        xClick(closeBox(w), w.devicePixelRatio());
        return e2e::waitFor([&] { return requests.count > 0; }, 60000);
    };

    startProgram();
    ASSERT_TRUE(loginWindowReady());
    bool prompted = false;
    onModal<frm数据存储提示>([&](frm数据存储提示 &d) {
        prompted = true;
        check(d, QStringLiteral("frm数据存储提示"));
        EXPECT_TRUE(clickCloseBox(d)) << "the close request did not come";
        EXPECT_TRUE(e2e::isOpen(&d) && d.isVisible()) << "the data-storage dialog closed without a decision";
        d.cmdOK->click();
    });
    logIn(QStringLiteral("demo"), QStringLiteral("123456"));
    ASSERT_TRUE(frmMain::exists());
    EXPECT_TRUE(prompted) << "the first-run data-storage dialog did not come";

    const auto closedByItsCloseBox = [&](platform::FormBase &w, const QString &name) {
        check(w, name);
        const QPointer<platform::FormBase> alive(&w);
        EXPECT_TRUE(clickCloseBox(w)) << "the close request did not come";
        EXPECT_TRUE(e2e::waitFor([&] { return !e2e::isOpen(alive); }, 60000)) << testsupport::show(name) << " stayed open";
        if (e2e::isOpen(alive))
            alive->Unload();
    };
    onModal<frm数据备份>([&](frm数据备份 &d) { closedByItsCloseBox(d, QStringLiteral("frm数据备份")); });
    onModal<frm数据还原>([&](frm数据还原 &d) { closedByItsCloseBox(d, QStringLiteral("frm数据还原")); });
    // The crop dialog has no title bar at all: the window manager draws no frame around it.
    onModal<frm图像剪裁>([&](frm图像剪裁 &d) {
        ASSERT_TRUE(e2e::waitFor([&d] { return d.windowHandle() && d.windowHandle()->isExposed(); }, 60000));
        const QStringList motif = xValues(d.winId(), QStringLiteral("_MOTIF_WM_HINTS"));
        ASSERT_GE(motif.size(), 3) << "the crop dialog has no motif hints";
        EXPECT_TRUE(motif[0].toUInt(nullptr, 0) & kMotifDecorationsGiven);
        EXPECT_EQ(motif[2].toUInt(nullptr, 0) & (kMotifDecorAll | kMotifDecorTitle), 0u) << "decorations " << motif[2].toStdString();
        EXPECT_EQ(d.frameGeometry(), d.geometry()) << "the window manager framed the crop dialog";
        log(QStringLiteral("frm图像剪裁  motif hints %1; frame %2 x %3 around a window of %4 x %5")
                .arg(motif.join(QStringLiteral(", ")))
                .arg(d.frameGeometry().width())
                .arg(d.frameGeometry().height())
                .arg(d.width())
                .arg(d.height()));
        d.Unload();
    });
    for (const QString &name : {shell::launch::backupGuide, shell::launch::restoreGuide, QStringLiteral("frm图像剪裁")}) {
        handOver(name, m_dir);
        platform::windows::Show(name, platform::windows::modal);
        platform::windows::Unload(name);
        platform::flushUnloadedForms();
    }
    EXPECT_TRUE(waitingModals().isEmpty()) << testsupport::show(waitingModals().join(QStringLiteral(", ")));
    closeProgram();
}
