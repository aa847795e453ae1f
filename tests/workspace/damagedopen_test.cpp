// A damaged template file opened through 打开模板 and the saved-template list's browse button, in
// the shop-home and the item-detail workspace, with the template library's real windows: the
// file is refused with a message naming it, the template opened before stays in memory and on
// screen, and the following save writes that template, never the damaged text.
#include "workspace/window/frm网店旺铺装修.h"

#include "blocks/frm编辑网页.h"
#include "blocks/savedtemplateswindow.h"
#include "blocks/templatelibrary.h"
#include "blocks/templatesavedialog.h"
#include "blocks/windowlist.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "core/userinput.h"
#include "core/workspacefields.h"
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "tests/support/descriptionedits.h"
#include "tests/support/modalchain.h"
#include "tests/support/test_support.h"
#include "tests/workspace/damaged_fixtures.h"
#include "tests/workspace/fixtures.h"
#include "workspace/commands/codeexport.h"
#include "workspace/commands/moduleedit.h"
#include "workspace/template/loader.h"
#include "workspace/template/templatetext.h"

#include <QApplication>
#include <functional>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>

using Window = frm网店旺铺装修;
using testsupport::show;

namespace {

// What the user sees of the workspace and what it holds: compared before and after a refused
// open.
struct Shown {
    QString tpl;
    StrArray head, counts;
    QString name, viewPic, aboutMe, openFlag;
    QString pageFile, pageText;
    size_t navigations = 0;
    std::vector<std::pair<QString, QRect>> buttons; // the visible buttons and where they are
    bool operator==(const Shown &) const = default;
};

class DamagedOpenTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        browsers = std::make_unique<platform::fakes::FakeBrowsers>();
        wsfixtures::logInWorkspaceUser();
        gstrDataPath = QDir(installDir()).filePath(QStringLiteral("store"));
        QDir().mkpath(gstrDataPath);
        const QStringList before = platform::windows::names();
        blocks::registerWindows();
        for (const QString &name : platform::windows::names())
            if (!before.contains(name))
                registered << name;
        // The code-usage help belongs to the shell; here it only counts.
        platform::windows::add(QStringLiteral("frm代码使用提示"),
                               {[this](int) { ++codeHelp; }, [] {}, [] { return false; }, [] { return true; }});
    }
    void TearDown() override
    {
        platform::FormBase::setModalHandler({});
        if (Window::exists()) {
            Window::instance().m.mblnChanged = false;
            Window::unload();
        }
        for (const QString &name : registered)
            platform::windows::Unload(name);
        platform::flushUnloadedForms();
        for (const QString &name : registered)
            platform::windows::remove(name);
        platform::windows::remove(QStringLiteral("frm代码使用提示"));
        core::workspace::unbindAll();
        browsers.reset();
        AppTest::TearDown();
    }

    // The workspace for a page kind ("1" shop home, "2" item detail).
    Window &workspace(const QString &kind)
    {
        gstrPagePara.ReDim(2);
        gstrPagePara(0) = kind;
        gstrPagePara(1) = QStringLiteral("网店装修");
        return Window::instance();
    }
    // The library windows as the user works them: the saved-template list browses for the file
    // (L.浏览, O.浏览 in the item-detail list), the save dialog saves under the proposed name.
    void workTheLibraryWindows()
    {
        platform::FormBase::setModalHandler([](platform::FormBase &f) {
            QApplication::processEvents();
            if (auto *list = dynamic_cast<blocks::SavedTemplatesWindow *>(&f))
                list->cmdBrowser->click();
            else if (auto *save = dynamic_cast<blocks::TemplateSaveDialog *>(&f))
                save->cmdSave->click();
        });
    }
    // 打开模板 with the file chosen through the list's browse button.
    void openThroughBrowse(Window &w, const QString &path)
    {
        env().dialogs.openAnswers.push_back(path);
        w.cmdOpen->click();
        platform::flushUnloadedForms();
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString p = QDir(installDir()).filePath(name);
        testsupport::writeBytes(p, bytes);
        return p;
    }
    Shown shown(Window &w)
    {
        Shown s;
        s.tpl = w.m.mstrTemplate;
        s.head = w.m.mstrHead;
        s.counts = w.m.mintModuleCount;
        s.name = core::workspace::labMBName.value();
        s.viewPic = core::workspace::labMBViewPic.value();
        s.aboutMe = core::workspace::labAboutMe.value();
        s.openFlag = core::workspace::labOpenFlag.value();
        s.pageFile = w.mstrPageFile;
        s.pageText = QString::fromUtf8(testsupport::readBytes(w.mstrPageFile));
        s.navigations = static_cast<platform::fakes::FakeBrowserPage *>(w.webPage->page())->navigations.size();
        for (QPushButton *b : w.findChildren<QPushButton *>())
            if (b->isVisibleTo(&w))
                s.buttons.emplace_back(b->text(), QRect(b->mapTo(&w, QPoint(0, 0)), b->size()));
        return s;
    }
    std::vector<platform::fakes::ShownMessage> &messages() { return env().messageBox.shown; }

    std::unique_ptr<platform::fakes::FakeBrowsers> browsers;
    QStringList registered;
    int codeHelp = 0;
};

} // namespace

TEST_F(DamagedOpenTest, DamagedFilesAreRefusedAndTheSaveWritesThePreviousTemplate)
{
    const struct {
        QString kind, listName, saveName;
        QString good, record, counted;
    } workspaces[] = {
        {QStringLiteral("1"), QStringLiteral("示例店铺首页"), QStringLiteral("示例店铺首页"), wsfixtures::shopHome(),
         QStringLiteral("HTML_Sign_Set"), QStringLiteral("HTML_Goods_Set")},
        {QStringLiteral("2"), QStringLiteral("示例宝贝详情"), QStringLiteral("示例宝贝详情"), wsfixtures::itemDetail(),
         QStringLiteral("HTML_GoodsPic_Set"), QStringLiteral("HTML_Similar_Goods")},
    };
    for (const auto &ws : workspaces) {
        SCOPED_TRACE(ws.kind.toStdString());
        Window &w = workspace(ws.kind);
        workTheLibraryWindows();
        const QString goodPath = file(QStringLiteral("good.zxmb"), wsfixtures::enciphered(ws.good));
        openThroughBrowse(w, goodPath);
        ASSERT_EQ(w.m.mstrTemplate, ws.good);
        ASSERT_EQ(core::GetUserSetting(81), goodPath);
        // 复制整个模板代码 of an item-detail template: its code before and after the refusals.
        std::optional<QString> wholeCode;
        if (ws.kind == QStringLiteral("2")) {
            w.cmdAllCode->click();
            wholeCode = env().clipboard.text();
            ASSERT_TRUE(wholeCode->contains(QStringLiteral("p0.jpg")));
        }
        const Shown before = shown(w);
        const QString saved = blocks::library::templateFile(ws.kind == QStringLiteral("1") ? blocks::library::Kind::ShopHome
                                                                                           : blocks::library::Kind::ItemDetail,
                                                            ws.saveName);

        for (const wsfixtures::DamagedCopy &copy : wsfixtures::damagedCopies(ws.good, ws.record, ws.counted)) {
            SCOPED_TRACE(copy.what);
            const QString damaged = file(QStringLiteral("damaged.zxmb"), copy.bytes);
            openThroughBrowse(w, damaged);
            ASSERT_FALSE(messages().empty());
            EXPECT_EQ(messages().back().text, workspace::damagedFileMessage(damaged)) << show(messages().back().text);
            EXPECT_EQ(messages().back().title, QStringLiteral("提示"));
            EXPECT_TRUE(w.picLoading->isHidden());
            EXPECT_TRUE(shown(w) == before);
            EXPECT_EQ(core::GetUserSetting(81), goodPath);

            // 保存模板 writes the template opened before, with one header block in front.
            w.m.mblnChanged = true;
            ASSERT_TRUE(w.cmdSave_Click());
            EXPECT_EQ(messages().back().text, QStringLiteral("模板保存成功！"));
            EXPECT_EQ(core::ReadDatFileText(saved), workspace::HeaderBlock(before.head) + ws.good);

            if (wholeCode) {
                env().clipboard.setText(QStringLiteral("before"));
                w.cmdAllCode->click();
                EXPECT_EQ(env().clipboard.text(), *wholeCode);
            }
        }
        // (grabbing the window lays it out anew, so the picture is taken after the comparisons)
        testsupport::saveShot(&w, QStringLiteral("workspace_after_damaged_open_") + ws.kind);
        // The saved file opens again.
        openThroughBrowse(w, saved);
        EXPECT_EQ(w.m.mstrTemplate, workspace::HeaderBlock(before.head) + ws.good);
        EXPECT_EQ(core::GetUserSetting(81), saved);

        w.m.mblnChanged = false;
        Window::unload();
        platform::flushUnloadedForms();
    }
}

TEST_F(DamagedOpenTest, ThroughTheRealModalLoop)
{
    using testsupport::clickThroughWindow;
    Window &w = workspace(QStringLiteral("1"));
    const QString goodPath = file(QStringLiteral("good.zxmb"), wsfixtures::enciphered(wsfixtures::shopHome()));
    const QByteArray whole = wsfixtures::enciphered(wsfixtures::shopHome());
    const QString damaged = file(QStringLiteral("half.zxmb"), whole.left(whole.size() / 2));
    env().dialogs.openAnswers = {goodPath, damaged};
    const QString saved = blocks::library::templateFile(blocks::library::Kind::ShopHome, QStringLiteral("示例店铺首页"));
    Shown before;

    auto listStep = [](frm保存的店铺首页模板 &list) { clickThroughWindow(list.cmdBrowser); };
    auto noListShown = [](Window &) { return !(frm保存的店铺首页模板::exists() && frm保存的店铺首页模板::instance().isVisible()); };
    testsupport::ModalChain chain;
    chain.then<Window>(QStringLiteral("workspace"), [](Window &win) { clickThroughWindow(win.cmdOpen); })
        .then<frm保存的店铺首页模板>(QStringLiteral("list, good file"), listStep)
        .then<Window>(
            QStringLiteral("workspace, good template"),
            [&](Window &win) {
                EXPECT_EQ(win.m.mstrTemplate, wsfixtures::shopHome());
                before = shown(win);
                clickThroughWindow(win.cmdOpen);
            },
            noListShown)
        .then<frm保存的店铺首页模板>(QStringLiteral("list, damaged file"), listStep)
        .then<Window>(
            QStringLiteral("workspace after the damaged file"),
            [&](Window &win) {
                EXPECT_EQ(messages().back().text, workspace::damagedFileMessage(damaged));
                EXPECT_TRUE(shown(win) == before);
                win.m.mblnChanged = true;
                clickThroughWindow(win.cmdSave);
            },
            noListShown)
        .then<frm保存店铺首页模板>(QStringLiteral("save dialog"),
                                   [](frm保存店铺首页模板 &d) { clickThroughWindow(d.cmdSave); })
        .then<Window>(
            QStringLiteral("workspace after the save"),
            [&](Window &win) {
                EXPECT_EQ(core::ReadDatFileText(saved), workspace::HeaderBlock(before.head) + wsfixtures::shopHome());
                EXPECT_FALSE(win.m.mblnChanged);
                win.Unload();
            },
            [](Window &) { return !(frm保存店铺首页模板::exists() && frm保存店铺首页模板::instance().isVisible()); });
    EXPECT_TRUE(chain.run([&w] { w.Show(platform::vbModal); }));
    platform::flushUnloadedForms();
    EXPECT_FALSE(Window::exists());
}

// A catalogue download that does not read whole is refused as an unreadable download: nothing is
// loaded, and the file stays where it is, as an empty download does.
TEST_F(DamagedOpenTest, DamagedCatalogueDownloadIsRefusedAndKept)
{
    Window &w = workspace(QStringLiteral("1"));
    workTheLibraryWindows();
    openThroughBrowse(w, file(QStringLiteral("good.zxmb"), wsfixtures::enciphered(wsfixtures::shopHome())));
    const Shown before = shown(w);
    wsfixtures::installShopData();
    platform::windows::remove(QStringLiteral("frm网店装修模板"));
    platform::windows::add(QStringLiteral("frm网店装修模板"), {[](int) { gintDlgState = 1; }, [] {}, [] { return false; }, [] { return true; }});
    const QString tgif = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("t.gif"));
    for (const wsfixtures::DamagedCopy &copy :
         wsfixtures::damagedCopies(wsfixtures::itemDetail(), QStringLiteral("HTML_GoodsPic_Set"), QStringLiteral("HTML_Similar_Goods"))) {
        SCOPED_TRACE(copy.what);
        testsupport::writeBytes(tgif, copy.bytes);
        w.cmdTemplate->click();
        EXPECT_EQ(messages().back().text, QStringLiteral("遇到错误！模板文件调用失败。"));
        EXPECT_TRUE(QFile::exists(tgif));
        EXPECT_TRUE(shown(w) == before);
    }
}

// A template file with one, two or three byte-order marks in front opens; the save puts its
// header block in front of the template without the marks, so the saved file opens again whole.
TEST_F(DamagedOpenTest, ATemplateWithByteOrderMarksIsSavedSoThatItReopens)
{
    const struct {
        QString kind, saveName, good;
    } workspaces[] = {
        {QStringLiteral("1"), QStringLiteral("示例店铺首页"), wsfixtures::shopHome()},
        {QStringLiteral("2"), QStringLiteral("示例宝贝详情"), wsfixtures::itemDetail()},
    };
    for (int marks = 1; marks <= 3; ++marks) {
        for (const auto &ws : workspaces) {
            SCOPED_TRACE(ws.kind.toStdString() + ", marks: " + std::to_string(marks));
            Window &w = workspace(ws.kind);
            workTheLibraryWindows();
            messages().clear();
            openThroughBrowse(w, file(QStringLiteral("bom.zxmb"), wsfixtures::enciphered(QString(marks, QChar(0xFEFF)) + ws.good)));
            EXPECT_TRUE(messages().empty()) << show(messages().back().text);
            EXPECT_EQ(w.m.mstrTemplate, ws.good);
            const StrArray head = w.m.mstrHead;

            w.m.mblnChanged = true;
            ASSERT_TRUE(w.cmdSave_Click());
            const QString saved = blocks::library::templateFile(ws.kind == QStringLiteral("1") ? blocks::library::Kind::ShopHome
                                                                                               : blocks::library::Kind::ItemDetail,
                                                                ws.saveName);
            EXPECT_EQ(core::ReadDatFileText(saved), workspace::HeaderBlock(head) + ws.good);

            messages().clear();
            openThroughBrowse(w, saved);
            EXPECT_TRUE(messages().empty()) << show(messages().back().text);
            EXPECT_EQ(w.m.mstrTemplate, workspace::HeaderBlock(head) + ws.good);
            EXPECT_EQ(core::GetUserSetting(81), saved);

            w.m.mblnChanged = false;
            Window::unload();
            platform::flushUnloadedForms();
        }
    }
}

// The scripted hand of the item-editor tests: the saved-template list browses, the save dialog
// saves, and the page editor hands back a page whose body is bodyOf(), presses OK, and quits
// when OK left it open (stayedOpen says whether it did); editorsShown counts the editors.
static std::function<void(platform::FormBase &)> editorHand(std::function<QString()> bodyOf, bool &stayedOpen, int &editorsShown)
{
    return [bodyOf = std::move(bodyOf), &stayedOpen, &editorsShown](platform::FormBase &f) {
        QApplication::processEvents();
        if (auto *list = dynamic_cast<blocks::SavedTemplatesWindow *>(&f)) {
            list->cmdBrowser->click();
        } else if (auto *save = dynamic_cast<blocks::TemplateSaveDialog *>(&f)) {
            save->cmdSave->click();
        } else if (auto *editor = dynamic_cast<frm编辑网页 *>(&f)) {
            ++editorsShown;
            auto *page = static_cast<platform::fakes::FakeBrowserPage *>(editor->webPage->page());
            page->answer = [bodyOf](const QString &script) -> std::optional<QVariant> {
                if (script.contains(QStringLiteral("outerHTML")))
                    return QStringLiteral("<html><head></head><body>") + bodyOf() + QStringLiteral("</body></html>");
                return true;
            };
            page->finishLoad();
            editor->cmdOK->click();
            stayedOpen = frm编辑网页::exists() && editor->isVisible();
            if (stayedOpen)
                editor->cmdQuit->click();
        }
    };
}

// Every end marker of the template typed into the item description and into the buy notes is
// refused when the editor hands the page back, with the message naming the sequence; the
// template keeps its text, and after each attempt it is saved and the saved file opens whole.
TEST_F(DamagedOpenTest, EndMarkersTypedIntoTheItemEditorsNeverReachTheSavedTemplate)
{
    Window &w = workspace(QStringLiteral("2"));
    QString typed;
    int editorsShown = 0;
    bool stayedOpen = false;
    platform::FormBase::setModalHandler(editorHand(
        [&typed] { return QStringLiteral("\r\n<p>新的描述") + typed + QStringLiteral("</p>"); }, stayedOpen, editorsShown));
    const QString good = wsfixtures::itemDetail();
    openThroughBrowse(w, file(QStringLiteral("good.zxmb"), wsfixtures::enciphered(good)));
    ASSERT_EQ(w.m.mstrTemplate, good);
    const QString saved = blocks::library::templateFile(blocks::library::Kind::ItemDetail, QStringLiteral("示例宝贝详情"));

    QStringList markers;
    const QRegularExpression endMarker(QStringLiteral("\\{/[^{}]*\\}"));
    for (auto it = endMarker.globalMatch(good); it.hasNext();)
        markers << it.next().captured();
    markers.removeDuplicates();
    ASSERT_GE(markers.size(), 10);
    ASSERT_TRUE(markers.contains(QStringLiteral("{/HTML_GoodsText_Set}")));
    ASSERT_TRUE(markers.contains(QStringLiteral("{/HTML_BuyNote_Set}")));

    for (const auto &[editor, button] : {std::pair{"description", w.cmdEditBBInfo}, std::pair{"buy notes", w.cmdEditNote}}) {
        for (const QString &marker : markers) {
            SCOPED_TRACE(editor + (QLatin1Char(' ') + marker).toStdString());
            typed = marker;
            const QString before = w.m.mstrTemplate;
            messages().clear();
            editorsShown = 0;
            button->click();
            platform::flushUnloadedForms();
            ASSERT_EQ(editorsShown, 1);
            EXPECT_TRUE(stayedOpen); // refused: the editor stays open, and its 退出 closes it
            EXPECT_EQ(messages().size(), 1u);
            if (!messages().empty()) {
                EXPECT_EQ(messages()[0].text, core::forbiddenSequenceMessage(QStringLiteral("{/")));
                EXPECT_EQ(messages()[0].title, QStringLiteral("提示"));
            }
            EXPECT_EQ(w.m.mstrTemplate, before);

            w.m.mblnChanged = true;
            ASSERT_TRUE(w.cmdSave_Click());
            messages().clear();
            openThroughBrowse(w, saved);
            ASSERT_TRUE(messages().empty()) << show(messages().back().text);
            EXPECT_EQ(w.m.mstrTemplate, workspace::HeaderBlock(w.m.mstrHead) + before);
        }
    }
    // Text without them is handed back and goes into the template.
    typed = QStringLiteral("，欢迎选购");
    w.cmdEditBBInfo->click();
    platform::flushUnloadedForms();
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(workspace::SectionText(w.m.mstrTemplate, QStringLiteral("HTML_GoodsText_Set"))
                    .contains(QStringLiteral("\r\n<p>新的描述，欢迎选购</p></F>")));
    w.m.mblnChanged = false;
}

// A description that holds sequences of the record format in its style sheets and its text, as
// bought and copied descriptions do, which its record keeps whole: a character typed into it is
// handed back with them as they were, and the template is saved and reopens whole; a section's
// end marker typed into it is still refused.
TEST_F(DamagedOpenTest, ADescriptionWithStyleSheetsStaysEditable)
{
    Window &w = workspace(QStringLiteral("2"));
    QString body;
    bool stayedOpen = false;
    int editorsShown = 0;
    platform::FormBase::setModalHandler(editorHand([&body] { return body; }, stayedOpen, editorsShown));
    const QString plain = QStringLiteral("\r\n<p>这里是宝贝的详细描述。</p></F>");
    const QString description = QStringLiteral("\r\n<style>.clearfix{*zoom:1}</style><style>a{/*ie*/color:red}</style>"
                                               "<div class=\"clearfix\"><p>这里是宝贝的详细描述{,}%1。</p></div>");
    QString styled = wsfixtures::itemDetail();
    ASSERT_EQ(styled.count(plain), 1);
    styled.replace(plain, description.arg(QString()) + QStringLiteral("</F>"));
    openThroughBrowse(w, file(QStringLiteral("styled.zxmb"), wsfixtures::enciphered(styled)));
    ASSERT_EQ(w.m.mstrTemplate, styled);
    const QString saved = blocks::library::templateFile(blocks::library::Kind::ItemDetail, QStringLiteral("示例宝贝详情"));

    // one character typed
    body = description.arg(QStringLiteral("新"));
    messages().clear();
    w.cmdEditBBInfo->click();
    platform::flushUnloadedForms();
    EXPECT_TRUE(messages().empty()) << show(messages().front().text);
    EXPECT_FALSE(stayedOpen);
    // the description's field holds what was typed, beside all it held
    const QString edited = w.m.mstrTemplate;
    EXPECT_TRUE(workspace::SectionText(edited, QStringLiteral("HTML_GoodsText_Set")).contains(QStringLiteral("</F>") + body + QStringLiteral("</F>")))
        << show(workspace::SectionText(edited, QStringLiteral("HTML_GoodsText_Set")));
    EXPECT_EQ(edited.count(QStringLiteral("{/HTML_GoodsText_Set}")), 1);
    ASSERT_TRUE(w.cmdSave_Click());
    messages().clear();
    openThroughBrowse(w, saved);
    ASSERT_TRUE(messages().empty()) << show(messages().back().text);
    EXPECT_EQ(w.m.mstrTemplate, workspace::HeaderBlock(w.m.mstrHead) + edited);

    // the section's end marker typed beside them
    const QString before = w.m.mstrTemplate;
    body = description.arg(QStringLiteral("新{/HTML_GoodsText_Set}"));
    w.cmdEditBBInfo->click();
    platform::flushUnloadedForms();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, core::forbiddenSequenceMessage(QStringLiteral("{/")));
    EXPECT_EQ(w.m.mstrTemplate, before);
    w.m.mblnChanged = false;
}

// Descriptions holding each sequence a description's record can hold (the list separator, a bare
// "{*" and "{/", and a whole section marker), behind style sheets with their own, each edited
// through the description editor in the ways of the shared table: every edit that brings a
// sequence in is refused with the message naming it and leaves the template as it was; every
// edit OK accepts goes into the description's field, and the template is saved and the saved
// file reopens whole with it.
TEST_F(DamagedOpenTest, DescriptionEditsOkAcceptsSaveAndReopenWhole)
{
    Window &w = workspace(QStringLiteral("2"));
    QString body;
    bool stayedOpen = false;
    int editorsShown = 0;
    platform::FormBase::setModalHandler(editorHand([&body] { return body; }, stayedOpen, editorsShown));
    const QString plain = QStringLiteral("\r\n<p>这里是宝贝的详细描述。</p></F>");
    const QString saved = blocks::library::templateFile(blocks::library::Kind::ItemDetail, QStringLiteral("示例宝贝详情"));
    const std::pair<QString, QString> helds[] = {
        {QStringLiteral("{,}"), QStringLiteral("{,}")},
        {QStringLiteral("{*"), QStringLiteral("{*")},
        {QStringLiteral("{/"), QStringLiteral("{/")},
        {QStringLiteral("{/件}"), QStringLiteral("{/")},
    };
    for (const auto &[held, heldSequence] : helds) {
        QString holding = wsfixtures::itemDetail();
        ASSERT_EQ(holding.count(plain), 1);
        holding.replace(plain, testsupport::descriptionHolding(held) + QStringLiteral("</F>"));
        const QString original = file(QStringLiteral("holding.zxmb"), wsfixtures::enciphered(holding));
        bool fresh = false;
        int accepted = 0;
        for (const testsupport::DescriptionEdit &edit : testsupport::descriptionEdits(held, heldSequence, testsupport::typedRecordSequences())) {
            SCOPED_TRACE(held.toStdString() + ", " + edit.what.toStdString());
            if (!fresh) {
                messages().clear();
                openThroughBrowse(w, original);
                ASSERT_TRUE(messages().empty()) << show(messages().back().text);
                ASSERT_EQ(w.m.mstrTemplate, holding);
                fresh = true;
            }
            body = edit.body;
            messages().clear();
            editorsShown = 0;
            w.cmdEditBBInfo->click();
            platform::flushUnloadedForms();
            ASSERT_EQ(editorsShown, 1);
            if (!edit.refused.isEmpty()) {
                EXPECT_TRUE(stayedOpen);
                ASSERT_EQ(messages().size(), 1u);
                EXPECT_EQ(messages()[0].text, QStringLiteral("您输入的文字中含有不允许使用的字符：") + edit.refused);
                EXPECT_EQ(w.m.mstrTemplate, holding);
                continue;
            }
            ++accepted;
            EXPECT_FALSE(stayedOpen);
            EXPECT_TRUE(messages().empty()) << show(messages().front().text);
            const QString edited = w.m.mstrTemplate;
            fresh = false;
            EXPECT_EQ(workspace::RecordField(workspace::SectionText(edited, QStringLiteral("HTML_GoodsText_Set")), 1), edit.body);
            ASSERT_TRUE(w.cmdSave_Click());
            messages().clear();
            openThroughBrowse(w, saved);
            ASSERT_TRUE(messages().empty()) << show(messages().back().text);
            EXPECT_EQ(w.m.mstrTemplate, workspace::HeaderBlock(w.m.mstrHead) + edited);
        }
        EXPECT_GE(accepted, 3);
    }
    w.m.mblnChanged = false;
}

// The same refusal through the real modal loop: the item-detail workspace opens the description
// editor, whose OK is refused while the editor stays the window on top; its 退出 returns to the
// workspace with the template unchanged.
TEST_F(DamagedOpenTest, EndMarkerRefusedThroughTheRealModalLoop)
{
    using testsupport::clickThroughWindow;
    Window &w = workspace(QStringLiteral("2"));
    workTheLibraryWindows();
    const QString good = wsfixtures::itemDetail();
    openThroughBrowse(w, file(QStringLiteral("good.zxmb"), wsfixtures::enciphered(good)));
    ASSERT_EQ(w.m.mstrTemplate, good);
    platform::FormBase::setModalHandler({});
    messages().clear();

    testsupport::ModalChain chain;
    // (the description's edit button lies below the window's first view: it is pressed as a button)
    chain.then<Window>(QStringLiteral("workspace"), [](Window &win) { win.cmdEditBBInfo->click(); })
        .then<frm编辑网页>(QStringLiteral("description editor"),
                          [&](frm编辑网页 &e) {
                              auto *page = static_cast<platform::fakes::FakeBrowserPage *>(e.webPage->page());
                              page->answer = [](const QString &script) -> std::optional<QVariant> {
                                  if (script.contains(QStringLiteral("outerHTML")))
                                      return QStringLiteral("<html><head></head><body>\r\n<p>新的描述{/HTML_GoodsText_Set}</p>"
                                                            "</body></html>");
                                  return true;
                              };
                              page->finishLoad();
                              clickThroughWindow(e.cmdOK);
                              ASSERT_EQ(messages().size(), 1u);
                              EXPECT_EQ(messages()[0].text, core::forbiddenSequenceMessage(QStringLiteral("{/")));
                              EXPECT_TRUE(frm编辑网页::exists() && e.isVisible());
                              clickThroughWindow(e.cmdQuit);
                          })
        .then<Window>(
            QStringLiteral("workspace after the editor"),
            [&](Window &win) {
                EXPECT_EQ(win.m.mstrTemplate, good);
                EXPECT_FALSE(win.m.mblnChanged);
                win.Unload();
            },
            [](Window &) { return !(frm编辑网页::exists() && frm编辑网页::instance().isVisible()); });
    EXPECT_TRUE(chain.run([&w] { w.Show(platform::vbModal); }));
    platform::flushUnloadedForms();
    EXPECT_FALSE(Window::exists());
}
