// The HTML editor over the real browser engine: the page the workspace writes (GBK, Chinese
// text) opens editable, a selected word is made bold, a picture uploaded to the stand-in goes in
// at the caret, a sub-template reload stays editable, OK hands back the edited body, and refuses
// a section marker typed over one the description held, and tells the owner when the page does
// not answer; opened from the workspace on a description whose style sheets hold rules over two
// lines, an edit goes into the template.
#include "blocks/frm编辑网页.h"
#include "blocks/templatelibrary.h"
#include "blocks/templatesavedialog.h"
#include "blocks/windowlist.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/workspacefields.h"
#include "platform/windows.h"
#include "tests/support/descriptionedits.h"
#include "tests/support/test_support.h"
#include "tests/webengine/standin_env.h"
#include "tests/webengine/webengine_env.h"
#include "tests/webengine/workspace_env.h"
#include "tests/workspace/fixtures.h"
#include "tools/standin/picture_service.h"
#include "tests/support/standin_use.h"
#include "tools/standin/standin.h"
#include "workspace/build/pagefile.h"
#include "workspace/commands/moduleedit.h"
#include "workspace/template/templatetext.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <memory>

using webenginetest::waitFor;

namespace {

const QString kHtml = QStringLiteral("\r\n<p>你好，世界 word 结束</p>");

class HtmlEditorWebEngine : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        webenginetest::setUpEnvironment();
        core::setStartupValues();
        standin::StandIn &s = webEngineStandIn();
        const standin::Account account = testsupport::pictureAccount(QStringLiteral("editor"));
        s.addAccount(account);
        standin::installPictureService(s);
        s.setHandler(QStringLiteral("shopimgser001"), QStringLiteral("UploadFile03"),
                     [this](const standin::Call &) { return uploadAnswer; });
        proxy = std::make_unique<standin::ScopedProxy>(s);
        testsupport::logInUser(account, QStringLiteral("seg9"));
        platform::windows::add(QStringLiteral("frmMyUploadFiles"), {{}, {}, [] { return false; }, [] { return true; }});
        pageFile = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("bbinfo.html"));
        workspace::WriteHtmlPage(pageFile, workspace::ItemInfoPage(QStringLiteral("<title>宝贝描述</title>"), kHtml), false);
        gstrPagePara.Erase();
        gstrPagePara.ReDim(3);
        gstrPagePara(0) = QStringLiteral("1");
        gstrPagePara(1) = pageFile;
        gstrPagePara(2) = kHtml;
        gintDlgState = 0;
    }
    void TearDown() override
    {
        platform::FormBase::setModalHandler({});
        frm编辑网页::unload();
        platform::flushUnloadedForms();
        platform::windows::remove(QStringLiteral("frmMyUploadFiles"));
        platform::windows::remove(QStringLiteral("frm网店网页子模板"));
        proxy.reset();
        AppTest::TearDown();
    }
    void edit(const std::function<void(frm编辑网页 &)> &act)
    {
        platform::FormBase::setModalHandler([&](platform::FormBase &f) {
            auto &e = static_cast<frm编辑网页 &>(f);
            e.show();
            ASSERT_TRUE(waitFor([&] { return editable(e) && e.webPage->documentText().contains(QStringLiteral("世界")); }));
            act(e);
        });
        frm编辑网页::instance().Show(platform::vbModal);
        platform::FormBase::setModalHandler({});
        platform::flushUnloadedForms();
    }
    static bool editable(frm编辑网页 &e)
    {
        try {
            return !e.webPage->isBusy() && e.webPage->evaluate(QStringLiteral("document.designMode")).toString() == "on";
        } catch (const std::exception &) {
            return false;
        }
    }
    QString localPng()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = QDir(installDir()).filePath(QStringLiteral("in.png"));
        image.save(path, "PNG");
        return path;
    }

    std::unique_ptr<standin::ScopedProxy> proxy;
    QString pageFile;
    QString uploadAnswer = QStringLiteral("OK_0001_77{,}2024a{,}p1.png{,}");
};

} // namespace

TEST_F(HtmlEditorWebEngine, BoldWordAndPictureAreHandedBack)
{
    const QString address = QStringLiteral("http://img7") + gstrDomain + QStringLiteral("/space/seg9/2024a/p1.png");
    edit([&](frm编辑网页 &e) {
        // Select "word" and make it bold.
        e.webPage->evaluate(QStringLiteral(
            "(function(){var p=document.querySelector('p');var t=p.firstChild;var i=t.data.indexOf('word');"
            "var r=document.createRange();r.setStart(t,i);r.setEnd(t,i+4);var s=getSelection();"
            "s.removeAllRanges();s.addRange(r);return true;})()"));
        e.tooWebTools_ButtonClick(QStringLiteral("bold"));
        e.webPage->evaluate(QStringLiteral("getSelection().collapseToEnd(),true"));

        env().dialogs.openAnswers.push_back(localPng());
        e.picInputPicture_Click();
        EXPECT_EQ(e.webPage->evaluate(QStringLiteral("document.images.length?document.images[0].getAttribute('src'):''")).toString(),
                  address);
        uploadAnswer = QStringLiteral("Error_0002");
        env().dialogs.openAnswers.push_back(localPng());
        e.picInputPicture_Click();
        ASSERT_FALSE(env().messageBox.shown.empty());
        EXPECT_EQ(env().messageBox.shown.back().text, QStringLiteral("抱歉！遇到意外错误，图片上传失败。请您稍后再试..."));
        EXPECT_EQ(e.webPage->evaluate(QStringLiteral("document.images.length")).toInt(), 1);
        testsupport::saveShot(&e, QStringLiteral("htmleditor"));
        e.cmdOK_Click();
    });
    EXPECT_EQ(gintDlgState, 1);
    const QString body = gstrPagePara(2);
    EXPECT_TRUE(body.contains(QStringLiteral("<b>word</b>"))) << testsupport::show(body);
    EXPECT_TRUE(body.contains(QStringLiteral("<img src=\"") + address + QStringLiteral("\""))) << testsupport::show(body);
    EXPECT_TRUE(body.contains(QStringLiteral("你好，世界")));
}

TEST_F(HtmlEditorWebEngine, SubTemplateReloadStaysEditableAndQuitKeepsTheHtml)
{
    platform::windows::add(QStringLiteral("frm网店网页子模板"), {[](int) {
                                                                gstrDlgPara(1) = QStringLiteral("<html><body><p>子模板内容</p></body></html>");
                                                                gintDlgState = 1;
                                                            },
                                                            {}, [] { return false; }, [] { return true; }});
    edit([&](frm编辑网页 &e) {
        e.cmdTemplate_Click();
        EXPECT_TRUE(waitFor([&] { return editable(e) && e.webPage->documentText().contains(QStringLiteral("子模板内容")); }))
            << testsupport::show(e.webPage->documentHtml());
        e.cmdQuit_Click();
    });
    EXPECT_EQ(gintDlgState, 1);
    EXPECT_EQ(gstrPagePara(2), kHtml);
}

// A description holding "{*" and "{/" in its style sheets and "{,}" in its text, as the engine
// serialises it: one character typed at the end is handed back with all of them as they were;
// typing a section's end marker is refused with the sequence named and the editor stays open.
TEST_F(HtmlEditorWebEngine, StyleSheetsWithRecordSequencesGoBackAsTheyWere)
{
    const QString styles = QStringLiteral("<style>.clearfix{*zoom:1}</style><style>a{/*ie*/color:red}</style>");
    const QString held = QStringLiteral("\r\n") + styles + QStringLiteral("<p class=\"clearfix\">你好，世界{,}结束</p>");
    workspace::WriteHtmlPage(pageFile, workspace::ItemInfoPage(QStringLiteral("<title>宝贝描述</title>"), held), false);
    gstrPagePara(2) = held;
    const auto type = [](frm编辑网页 &e, const QString &text) {
        e.webPage->evaluate(QStringLiteral(
            "(function(){var p=document.querySelector('p');var r=document.createRange();r.selectNodeContents(p);"
            "r.collapse(false);var s=getSelection();s.removeAllRanges();s.addRange(r);"
            "return document.execCommand('insertText',false,'%1');})()").arg(text));
    };
    edit([&](frm编辑网页 &e) {
        type(e, QStringLiteral("{/HTML_GoodsText_Set}"));
        e.cmdOK_Click();
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("您输入的文字中含有不允许使用的字符：{/"));
        EXPECT_TRUE(frm编辑网页::exists() && e.isVisible());
        // the marker deleted again
        e.webPage->evaluate(QStringLiteral("document.querySelector('p').textContent='你好，世界{,}结束',true"));
        ASSERT_FALSE(e.webPage->documentText().contains(QStringLiteral("HTML_GoodsText_Set")));
        type(e, QStringLiteral("新"));
        e.cmdOK_Click();
    });
    EXPECT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(gintDlgState, 1);
    const QString body = gstrPagePara(2);
    EXPECT_TRUE(body.contains(styles)) << testsupport::show(body);
    EXPECT_TRUE(body.contains(QStringLiteral("你好，世界{,}结束新</p>"))) << testsupport::show(body);
}

// A marker in the description's text, selected and typed over with a section's end marker, as the
// engine serialises it: refused with the sequence named although the description held a "{/"
// (and its style sheet another); typed over with plain text, the body goes back with the style
// sheet as it was.
TEST_F(HtmlEditorWebEngine, AMarkerTypedOverAHeldOneIsRefused)
{
    const QString styles = QStringLiteral("<style>a{/*ie*/color:red}</style>");
    const QString held = QStringLiteral("\r\n") + styles + QStringLiteral("<p>你好，世界 单价{/件}</p>");
    workspace::WriteHtmlPage(pageFile, workspace::ItemInfoPage(QStringLiteral("<title>宝贝描述</title>"), held), false);
    gstrPagePara(2) = held;
    // Selects what the paragraph's text holds from `from` on (to its end) and types `text` over it.
    const auto typeOver = [](frm编辑网页 &e, const QString &from, const QString &text) {
        return e.webPage
            ->evaluate(QStringLiteral(
                           "(function(){var t=document.querySelector('p').firstChild;var i=t.data.indexOf('%1');"
                           "if(i<0)return false;var r=document.createRange();r.setStart(t,i);r.setEnd(t,t.data.length);"
                           "var s=getSelection();s.removeAllRanges();s.addRange(r);"
                           "return document.execCommand('insertText',false,'%2');})()")
                           .arg(from, text))
            .toBool();
    };
    edit([&](frm编辑网页 &e) {
        ASSERT_TRUE(typeOver(e, QStringLiteral("{/件}"), QStringLiteral("{/HTML_GoodsText_Set}")));
        ASSERT_TRUE(e.webPage->documentText().contains(QStringLiteral("单价{/HTML_GoodsText_Set}")));
        e.cmdOK_Click();
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("您输入的文字中含有不允许使用的字符：{/"));
        EXPECT_TRUE(frm编辑网页::exists() && e.isVisible());
        ASSERT_TRUE(typeOver(e, QStringLiteral("{/"), QStringLiteral("元")));
        e.cmdOK_Click();
    });
    EXPECT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(gintDlgState, 1);
    const QString body = gstrPagePara(2);
    EXPECT_TRUE(body.contains(styles)) << testsupport::show(body);
    EXPECT_TRUE(body.contains(QStringLiteral("你好，世界 单价元</p>"))) << testsupport::show(body);
    EXPECT_FALSE(body.contains(QStringLiteral("HTML_GoodsText_Set"))) << testsupport::show(body);
}

// OK while the page does not answer (a script of the page's own keeps it busy until the test
// releases it, and the limit is shortened to reach the hang soon): the editor says so, hands
// nothing back and stays open; OK once the page answers hands the edit back whole.
TEST_F(HtmlEditorWebEngine, OkWhileThePageDoesNotAnswerSaysSoAndWorksOnceItAnswers)
{
    // The page's script reads this file over and over until it says "go".
    const QString release = QFileInfo(pageFile).dir().filePath(QStringLiteral("release.txt"));
    testsupport::writeBytes(release, "wait");
    struct Release {
        QString path;
        ~Release() { testsupport::writeBytes(path, "go"); } // however the test ends
    } released{release};
    const auto answered = std::make_shared<QString>();
    edit([&](frm编辑网页 &e) {
        ASSERT_TRUE(e.webPage
                        ->evaluate(QStringLiteral(
                            "(function(){var p=document.querySelector('p');var r=document.createRange();r.selectNodeContents(p);"
                            "r.collapse(false);var s=getSelection();s.removeAllRanges();s.addRange(r);"
                            "return document.execCommand('insertText',false,'新');})()"))
                        .toBool());
        e.webPage->page()->runScript(
            QStringLiteral("(function(){var u=location.href.replace(/[^\\/]*$/,'release.txt');"
                           "for(;;){var x=new XMLHttpRequest();x.open('GET',u,false);"
                           "try{x.send();if(x.responseText==='go')return 'released';}catch(err){return 'unreadable';}}})()"),
            [answered](const QVariant &v) { *answered = v.toString(); });
        e.webPage->setScriptTimeoutMs(2000);
        e.cmdOK_Click();
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_EQ(env().messageBox.shown[0].text, platform::noAnswerMessage());
        EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
        EXPECT_TRUE(frm编辑网页::exists() && e.isVisible());
        EXPECT_EQ(gstrPagePara(2), kHtml);
        EXPECT_NE(gintDlgState, 1);
        EXPECT_TRUE(answered->isEmpty()) << "the page was not kept busy: " << answered->toStdString();

        testsupport::writeBytes(release, "go");
        ASSERT_TRUE(waitFor([&] { return !answered->isEmpty(); }));
        EXPECT_EQ(*answered, QStringLiteral("released"));
        e.webPage->setScriptTimeoutMs(platform::WebBrowser::kScriptHangMs);
        e.cmdOK_Click();
    });
    EXPECT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_FALSE(frm编辑网页::exists());
    EXPECT_EQ(gintDlgState, 1);
    const QString body = gstrPagePara(2);
    EXPECT_TRUE(body.contains(QStringLiteral("<p>你好，世界 word 结束新</p>"))) << testsupport::show(body);
}

namespace {

// The item-detail workspace with the template library's real windows, over the real engine.
class HtmlEditorInTheWorkspace : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        webenginetest::setUpEnvironment();
        wsfixtures::logInWorkspaceUser();
        core::SetUserSetting(6, QStringLiteral("1"));
        gstrDataPath = QDir(installDir()).filePath(QStringLiteral("store"));
        QDir().mkpath(gstrDataPath);
        const QStringList before = platform::windows::names();
        blocks::registerWindows();
        for (const QString &name : platform::windows::names())
            if (!before.contains(name))
                registered << name;
        gstrPagePara.ReDim(2);
        gstrPagePara(0) = QStringLiteral("2");
        gstrPagePara(1) = QStringLiteral("网店装修");
    }
    void TearDown() override
    {
        platform::FormBase::setModalHandler({});
        webenginetest::closeWorkspace();
        for (const QString &name : registered)
            platform::windows::Unload(name);
        platform::flushUnloadedForms();
        for (const QString &name : registered)
            platform::windows::remove(name);
        core::workspace::unbindAll();
        AppTest::TearDown();
    }
    QStringList registered;
};

} // namespace

// An item description and buy notes whose style sheets hold rules over two lines with "{*" and
// "{/*" at a line's end, stored with CR LF, which the engine hands back with LF: opened from
// the workspace in the real editor, one character typed at the end of the text is accepted with
// no message, the field holds what the engine handed back, and the template is saved and its
// saved file reopens whole.
TEST_F(HtmlEditorInTheWorkspace, StyleRulesOverTwoLinesLeaveTheDescriptionEditable)
{
    const std::pair<QString, QString> modules[] = {
        {QStringLiteral("\r\n<p>这里是宝贝的详细描述。</p></F>"), QStringLiteral("{/件}")},
        {QStringLiteral("\r\n<p>购买前请先咨询客服。</p></F>"), QStringLiteral("{,}")},
    };
    QString styled = wsfixtures::itemDetail();
    for (const auto &[plain, held] : modules) {
        ASSERT_EQ(styled.count(plain), 1);
        styled.replace(plain, testsupport::descriptionHolding(held) + QStringLiteral("</F>"));
    }
    ASSERT_TRUE(webenginetest::openInWorkspace(styled, installDir()));
    auto &w = frm网店旺铺装修::instance();
    ASSERT_EQ(w.m.mstrTemplate, styled);

    int editorsShown = 0;
    bool stayedOpen = false;
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        if (auto *save = dynamic_cast<blocks::TemplateSaveDialog *>(&f)) {
            save->cmdSave->click();
            return;
        }
        auto *e = dynamic_cast<frm编辑网页 *>(&f);
        ASSERT_NE(e, nullptr);
        ++editorsShown;
        e->show();
        ASSERT_TRUE(waitFor([&] {
            try {
                return !e->webPage->isBusy() && e->webPage->evaluate(QStringLiteral("document.designMode")).toString() == "on" &&
                       e->webPage->documentText().contains(QStringLiteral("单价"));
            } catch (const std::exception &) {
                return false;
            }
        }));
        ASSERT_TRUE(e->webPage
                        ->evaluate(QStringLiteral(
                            "(function(){var p=document.querySelector('p');var r=document.createRange();r.selectNodeContents(p);"
                            "r.collapse(false);var s=getSelection();s.removeAllRanges();s.addRange(r);"
                            "return document.execCommand('insertText',false,'新');})()"))
                        .toBool());
        e->cmdOK_Click();
        stayedOpen = frm编辑网页::exists() && e->isVisible();
        if (stayedOpen)
            e->cmdQuit_Click();
    });
    for (const auto &[section, button] : {std::pair{QStringLiteral("HTML_GoodsText_Set"), w.cmdEditBBInfo},
                                          std::pair{QStringLiteral("HTML_BuyNote_Set"), w.cmdEditNote}}) {
        SCOPED_TRACE(section.toStdString());
        const QString held = section == QStringLiteral("HTML_GoodsText_Set") ? QStringLiteral("{/件}") : QStringLiteral("{,}");
        env().messageBox.shown.clear();
        editorsShown = 0;
        button->click();
        platform::flushUnloadedForms();
        ASSERT_EQ(editorsShown, 1);
        EXPECT_TRUE(env().messageBox.shown.empty()) << testsupport::show(env().messageBox.shown.front().text);
        EXPECT_FALSE(stayedOpen);
        // the field holds the body as the engine handed it back: the typed character, and the
        // style sheets and what the text held, whole, with LF
        const QString field = workspace::RecordField(workspace::SectionText(w.m.mstrTemplate, section), 1);
        EXPECT_TRUE(field.endsWith(testsupport::descriptionHolding(held, QStringLiteral("单价%1元新"), QStringLiteral("\n")).mid(1)))
            << testsupport::show(field);
        EXPECT_FALSE(field.contains(u'\r')) << testsupport::show(field);
    }
    const QString edited = w.m.mstrTemplate;
    ASSERT_NE(edited, styled);

    env().messageBox.shown.clear();
    ASSERT_TRUE(w.cmdSave_Click());
    const QString saved = blocks::library::templateFile(blocks::library::Kind::ItemDetail, QStringLiteral("示例宝贝详情"));
    platform::FormBase::setModalHandler({});
    env().messageBox.shown.clear();
    ASSERT_TRUE(webenginetest::openFileInWorkspace(saved));
    EXPECT_TRUE(env().messageBox.shown.empty()) << testsupport::show(env().messageBox.shown.front().text);
    EXPECT_EQ(w.m.mstrTemplate, workspace::HeaderBlock(w.m.mstrHead) + edited);
}
