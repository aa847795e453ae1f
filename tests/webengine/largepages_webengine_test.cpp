// Large local pages over the real engine: a GBK page without a declared character set of 0.7 to
// 3 MB (Chinese text or item markup) opens whole and in its own characters in the HTML editor,
// the workspace's description panel, the browser control and the page snapshot; what the editor
// hands back is the page it showed, and a page that cannot be loaded changes nothing.
#include "blocks/frm编辑网页.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "core/workspacefields.h"
#include "platform/gbk.h"
#include "platform/gui/browser.h"
#include "platform/gui/formregistry.h"
#include "platform/gui/localpage.h"
#include "platform/gui/pagesnapshot.h"
#include "platform/windows.h"
#include "tests/support/test_support.h"
#include "tests/webengine/webengine_env.h"
#include "tests/webengine/workspace_env.h"
#include "tests/workspace/fixtures.h"
#include "workspace/build/pagefile.h"
#include "workspace/commands/moduleedit.h"
#include "workspace/template/templatetext.h"
#include "workspace/window/frm网店旺铺装修.h"

#include <QDir>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

using webenginetest::waitFor;

namespace {

// The processor time the engine's processes (the descendants of this test program) have used. A
// 3-MB page takes the engine long on a busy machine: a wait for it fails only once the engine
// has stopped working on it.
qint64 engineWork(const QString &pid = QStringLiteral("self"), int depth = 0)
{
    qint64 ticks = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks + QLatin1Char('/') + task + QStringLiteral("/children"));
        if (depth < 4 && children.open(QIODevice::ReadOnly))
            for (const QByteArray &child : children.readAll().split(' '))
                if (!child.trimmed().isEmpty()) {
                    ticks += std::max<qint64>(0, testsupport::processorTimeOf(child.trimmed().toLongLong()));
                    ticks += engineWork(QString::fromLatin1(child.trimmed()), depth + 1);
                }
    }
    return ticks;
}

// How long a script's answer or a snapshot of a large page may take. A busy machine can keep the
// engine from answering on such a page for more than the tests' minute: only a hang reaches half
// an hour, inside the test entry's own hour.
constexpr int kLargePageHangMs = 30 * 60 * 1000;

bool waitWhileEngineWorks(const std::function<bool()> &done)
{
    return testsupport::waitWhileMoving(done, [] { return engineWork(); });
}

const bool g_env = webenginetest::setUpEnvironment();

// A held description in the form the engine hands it back (a line feed after the body's start
// tag, attributes as written): Chinese text, or units of item markup (a centred picture link, its
// picture beside the page, and a styled sentence), of about `bytes` bytes in GBK.
struct Held {
    QString what;
    QString html;
    QString text; // the text the page shows, for the Chinese ones
    platform::LocalPage::Way way; // how the page reaches the engine
};

Held chineseText(qsizetype bytes, platform::LocalPage::Way way = platform::LocalPage::Way::Copy)
{
    const QString text(bytes / 2, QChar(0x89C4)); // 规, which a guess reads as Korean
    return {QStringLiteral("%1 bytes of Chinese text").arg(bytes), QStringLiteral("\n<p>") + text + QStringLiteral("</p>"), text, way};
}

Held itemMarkup(qsizetype bytes, platform::LocalPage::Way way)
{
    const QString unit = QStringLiteral(
        "<p style=\"text-align:center\"><a href=\"http://item.example/item.htm\" target=\"_blank\"><img src=\"p.png\"></a></p>"
        "<p style=\"color:#c00;font-size:14px\">本店宝贝规格齐全，质量上乘，欢迎选购。</p>");
    const qsizetype unitBytes = platform::gbk::byteLength(unit);
    return {QStringLiteral("%1 bytes of item markup").arg(bytes), QStringLiteral("\n") + unit.repeated(bytes / unitBytes), QString(), way};
}

// One held description for each way a large page reaches the engine and each kind of content:
// 0.7 MB of item markup goes as content (its data address stays under the engine's 2 MB); 0.7 MB
// of Chinese text already passes that limit (every GBK byte is percent-encoded) and goes as a copy
// beside the page, as 3 MB of item markup, the largest, does.
std::vector<Held> heldDescriptions()
{
    using Way = platform::LocalPage::Way;
    return {itemMarkup(700 * 1000, Way::Content), chineseText(700 * 1000, Way::Copy), itemMarkup(3000 * 1000, Way::Copy)};
}

// The picture the markup shows, beside the page: it shows only when relative addresses are those
// of the page's folder.
void writePicture(const QString &folder)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.save(QDir(folder).filePath(QStringLiteral("p.png")));
}

// Types one character at the end of the document's last paragraph.
const QString kTypeAtEnd = QStringLiteral(
    "(function(){var ps=document.getElementsByTagName('p'),p=ps[ps.length-1];var r=document.createRange();"
    "r.selectNodeContents(p);r.collapse(false);var s=getSelection();s.removeAllRanges();s.addRange(r);"
    "return document.execCommand('insertText',false,'新');})()");

// The held description with one character typed at the end of its last paragraph.
QString withTypedCharacter(const QString &held)
{
    QString edited = held;
    return edited.insert(edited.lastIndexOf(QStringLiteral("</p>")), QStringLiteral("新"));
}

// The page's body is whole: the Chinese text in its own characters, or every picture of the
// markup shown from the page's folder; the page reports its file's address.
void expectWhole(platform::WebBrowser &web, const QString &page, const Held &held, int pictures)
{
    EXPECT_EQ(web.locationUrl(), page);
    EXPECT_EQ(web.evaluate(QStringLiteral("location.protocol")).toString(), QStringLiteral("file:"));
    if (!held.text.isEmpty()) {
        const QString shown = web.documentText().trimmed();
        EXPECT_TRUE(shown == held.text) << shown.size() << " characters, from " << testsupport::show(shown.left(10));
    }
    if (pictures > 0) {
        EXPECT_TRUE(waitWhileEngineWorks([&] {
            return testsupport::pageHolds([&] {
                return web.evaluate(QStringLiteral("Array.prototype.every.call(document.images,function(i){return i.complete})")).toBool();
            });
        }));
        EXPECT_EQ(web.evaluate(QStringLiteral("Array.prototype.filter.call(document.images,function(i){return i.naturalWidth==40}).length"))
                      .toInt(),
                  pictures);
    }
}

class LargePages : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(g_env);
        core::setStartupValues();
    }
    void TearDown() override
    {
        platform::FormBase::setModalHandler({});
        if (frm编辑网页::exists())
            frm编辑网页::unload();
        platform::flushUnloadedForms();
        AppTest::TearDown();
    }
};

class LargePageEditor : public LargePages {
protected:
    void SetUp() override
    {
        LargePages::SetUp();
        gUserName = QStringLiteral("editor");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        pageFile = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("bbinfo.html"));
        writePicture(core::paths::userTempDir(gstrUserPath));
    }
    // Writes the held description's page as the workspace does, opens the editor on it and runs
    // act once the page has ended loading (and is editable, when it loaded).
    void edit(const QString &held, const std::function<void(frm编辑网页 &)> &act)
    {
        workspace::WriteHtmlPage(pageFile, workspace::ItemInfoPage(QStringLiteral("<title>宝贝描述</title>"), held), false);
        handOver(held);
        platform::FormBase::setModalHandler([&](platform::FormBase &f) {
            auto &e = static_cast<frm编辑网页 &>(f);
            e.webPage->setScriptTimeoutMs(kLargePageHangMs);
            e.show();
            ASSERT_TRUE(waitWhileEngineWorks([&] { return !e.webPage->isBusy() && (editable(e) || !env().messageBox.shown.empty()); }));
            act(e);
        });
        frm编辑网页::instance().Show(platform::vbModal);
        platform::FormBase::setModalHandler({});
        platform::flushUnloadedForms();
    }
    void handOver(const QString &held)
    {
        gstrPagePara.Erase();
        gstrPagePara.ReDim(3);
        gstrPagePara(0) = QStringLiteral("1");
        gstrPagePara(1) = pageFile;
        gstrPagePara(2) = held;
        gintDlgState = 0;
    }
    static bool editable(frm编辑网页 &e)
    {
        return testsupport::pageHolds([&] { return e.webPage->evaluate(QStringLiteral("document.designMode")).toString() == "on"; });
    }
    QString pageFile;
};

} // namespace

// Each held description opens whole in its own characters, with its pictures from the page's
// folder; OK with nothing typed hands nothing back, and one character typed goes back with the
// rest whole. No copy of the page stays behind.
TEST_F(LargePageEditor, LargeDescriptionsOpenWholeAndGoBackWhole)
{
    QStringList filesExpected = QDir(core::paths::userTempDir(gstrUserPath)).entryList(QDir::Files | QDir::Hidden);
    filesExpected << QStringLiteral("bbinfo.html");
    filesExpected.sort();
    for (const Held &held : heldDescriptions()) {
        SCOPED_TRACE(held.what.toStdString());
        const int pictures = held.text.isEmpty() ? int(held.html.count(QStringLiteral("<img"))) : 0;
        edit(held.html, [&](frm编辑网页 &e) {
            EXPECT_TRUE(env().messageBox.shown.empty());
            expectWhole(*e.webPage, pageFile, held, pictures);
            e.cmdOK_Click();
        });
        EXPECT_FALSE(frm编辑网页::exists());
        EXPECT_EQ(gintDlgState, 0);
        EXPECT_TRUE(gstrPagePara(2) == held.html) << gstrPagePara(2).size() << " characters handed back";
        // The page took the way to the engine that the case stands for.
        EXPECT_TRUE(platform::LocalPage(QUrl::fromLocalFile(pageFile), platform::LocalPage::Files::Html).way() == held.way);

        edit(held.html, [&](frm编辑网页 &e) {
            ASSERT_TRUE(e.webPage->evaluate(kTypeAtEnd).toBool());
            e.cmdOK_Click();
        });
        EXPECT_EQ(gintDlgState, 1);
        EXPECT_TRUE(gstrPagePara(2) == withTypedCharacter(held.html))
            << gstrPagePara(2).size() << " characters handed back, ending " << testsupport::show(gstrPagePara(2).right(40));
        EXPECT_TRUE(env().messageBox.shown.empty());
    }
    QStringList filesAfter = QDir(core::paths::userTempDir(gstrUserPath)).entryList(QDir::Files | QDir::Hidden);
    filesAfter.sort();
    EXPECT_EQ(filesAfter, filesExpected);
}

// A page file that cannot be loaded (a folder where the file should be, or no file): the editor
// says so, and OK, or a character typed and OK, leaves the description as it was.
TEST_F(LargePageEditor, APageThatCannotLoadGivesTheMessageAndChangesNothing)
{
    const QString held = QStringLiteral("\n<p>你好，世界</p>");
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "a folder" : "no file");
        env().messageBox.shown.clear();
        handOver(held);
        QFile::remove(pageFile);
        QDir(pageFile).removeRecursively();
        if (folder) {
            ASSERT_TRUE(QDir().mkpath(pageFile));
        }
        platform::FormBase::setModalHandler([&](platform::FormBase &f) {
            auto &e = static_cast<frm编辑网页 &>(f);
            e.show();
            ASSERT_TRUE(waitWhileEngineWorks([&] { return !env().messageBox.shown.empty(); }));
            EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("抱歉！网页文件加载失败，无法编辑。原有的内容没有改变。"));
            EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
            try {
                e.webPage->evaluate(QStringLiteral("document.designMode='on'"));
                e.webPage->evaluate(kTypeAtEnd);
            } catch (const std::exception &) {
            }
            e.cmdOK_Click();
        });
        frm编辑网页::instance().Show(platform::vbModal);
        platform::FormBase::setModalHandler({});
        platform::flushUnloadedForms();
        EXPECT_FALSE(frm编辑网页::exists());
        EXPECT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_EQ(gintDlgState, 0);
        EXPECT_EQ(gstrPagePara(2), held);
    }
    QDir(pageFile).removeRecursively();
}

// The workspace's description panel shows a 3-MB description whole, and an edit of it through
// the description's edit command goes into the template with the rest whole and shows in the panel.
TEST_F(LargePages, TheWorkspaceDescriptionPanelShowsALargeDescriptionWhole)
{
    wsfixtures::logInWorkspaceUser();
    core::SetUserSetting(6, QStringLiteral("1"));
    gstrPagePara.ReDim(2);
    gstrPagePara(0) = QStringLiteral("2");
    gstrPagePara(1) = QStringLiteral("网店装修 [宝贝详情页装修] 版本：") + gstrVersion;
    platform::registerForm<frm编辑网页>(QStringLiteral("frm编辑网页"));
    const Held held = chineseText(3000 * 1000);
    const QString plain = QStringLiteral("\r\n<p>这里是宝贝的详细描述。</p></F>");
    QString tpl = wsfixtures::itemDetail();
    ASSERT_EQ(tpl.count(plain), 1);
    tpl.replace(plain, held.html + QStringLiteral("</F>"));
    ASSERT_TRUE(webenginetest::openInWorkspace(tpl, installDir()));
    auto &w = frm网店旺铺装修::instance();
    w.webGoodsInfo->setScriptTimeoutMs(kLargePageHangMs);
    const QString page = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("bbinfo.html"));
    ASSERT_TRUE(waitWhileEngineWorks([&] { return !w.webGoodsInfo->isBusy() && w.webGoodsInfo->locationUrl() == page; }));
    expectWhole(*w.webGoodsInfo, page, held, 0);

    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        auto &e = static_cast<frm编辑网页 &>(f);
        e.webPage->setScriptTimeoutMs(kLargePageHangMs);
        e.show();
        ASSERT_TRUE(waitWhileEngineWorks([&] {
            return !e.webPage->isBusy()
                   && testsupport::pageHolds([&] { return e.webPage->evaluate(QStringLiteral("document.designMode")).toString() == "on"; });
        }));
        ASSERT_TRUE(e.webPage->evaluate(kTypeAtEnd).toBool());
        e.cmdOK_Click();
    });
    w.cmdEditBBInfo_Click();
    platform::FormBase::setModalHandler({});
    platform::flushUnloadedForms();
    EXPECT_TRUE(env().messageBox.shown.empty());
    const QString edited = withTypedCharacter(held.html);
    const QString field = workspace::RecordField(workspace::SectionText(w.m.mstrTemplate, QStringLiteral("HTML_GoodsText_Set")), 1);
    EXPECT_TRUE(field == edited) << field.size() << " characters, " << testsupport::show(field.left(20)) << " ... "
                                 << testsupport::show(field.right(20)) << "; state " << gintDlgState << ", handed back "
                                 << gstrPagePara.value(2).size();
    // The panel reloads the rewritten page.
    Held shown = held;
    shown.text += QStringLiteral("新");
    ASSERT_TRUE(waitWhileEngineWorks([&] {
        return !w.webGoodsInfo->isBusy()
               && testsupport::pageHolds([&] { return w.webGoodsInfo->documentText().endsWith(QStringLiteral("新")); });
    }));
    expectWhole(*w.webGoodsInfo, page, shown, 0);

    webenginetest::closeWorkspace();
    core::workspace::unbindAll();
    platform::windows::remove(QStringLiteral("frm编辑网页"));
}

// The browser control and the page snapshot read a 3-MB GBK page whole and in its own characters
// from its own folder; a rewritten page is read again on a reload; no copy stays behind.
TEST_F(LargePages, TheBrowserAndTheSnapshotReadALargePageWhole)
{
    const QString folder = installDir();
    writePicture(folder);
    const Held held = chineseText(3000 * 1000);
    const QString page = QDir(folder).filePath(QStringLiteral("large.html"));
    const auto write = [&](const QString &text) {
        testsupport::writeBytes(page, platform::gbk::encode(QStringLiteral("<html><body style=\"margin:0\"><img src=\"p.png\">"
                                                                           "<p id=\"t\">%1</p></body></html>").arg(text)));
    };
    write(held.text);
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    {
        platform::WebBrowser web;
        web.setScriptTimeoutMs(kLargePageHangMs);
        web.navigate(page);
        ASSERT_TRUE(waitWhileEngineWorks([&] { return !web.isBusy(); }));
        EXPECT_EQ(web.lastLoadEnd(), platform::LoadEnd::Loaded);
        expectWhole(web, page, held, 1);
        write(held.text + QStringLiteral("改"));
        web.reload();
        ASSERT_TRUE(waitWhileEngineWorks([&] {
            return !web.isBusy() && testsupport::pageHolds([&] { return web.documentText().trimmed().endsWith(QStringLiteral("改")); });
        }));
        EXPECT_EQ(web.locationUrl(), page);
        EXPECT_EQ(web.documentText().trimmed().size(), held.text.size() + 1);
    }

    // The snapshot's script paints the page green when it holds the whole text in its own
    // characters and its picture, else red, and hides the rest.
    const QString check = QStringLiteral(
        "(function(){var t=document.getElementById('t'),s=t?t.textContent:'',ok=s.length==%1+1;"
        "for(var i=0;ok&&i<s.length-1;i+=997)ok=s.charCodeAt(i)==0x89C4;"
        "ok=ok&&document.images.length==1&&document.images[0].naturalWidth==40;"
        "document.body.innerHTML='';document.body.style.background=ok?'#00FF00':'#FF0000';})()")
                              .arg(held.text.size());
    QString error;
    const QImage image = platform::gui::SnapshotPage({page, 60, 40, check, kLargePageHangMs}, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.pixel(30, 20) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), filesBefore);
}
