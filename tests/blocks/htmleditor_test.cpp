// The HTML editor over the fake browser page: commands as the scripts and engine actions they
// become, the picture insert against the in-process stand-in, the sub-template insert and the
// hand-back.
#include "blocks/frm图片尺寸设置.h"
#include "blocks/frm编辑网页.h"
#include "platform/gbk.h"
#include "platform/testing/fake_browser.h"
#include "tests/blocks/upload_fixture.h"
#include "tests/support/descriptionedits.h"

#include <QTimer>

using blockstest::imageBytes;
using platform::fakes::FakeBrowserPage;

namespace {

// Its body, "\r\n<p>旧的</p>", is what handOver stores as the current description, so OK on this
// page unchanged hands nothing back.
const QString kPage = QStringLiteral("<html><head><title>宝贝描述</title></head><body>\r\n<p>旧的</p></body></html>");

} // namespace

class HtmlEditorTest : public blockstest::UploadTest {
protected:
    void SetUp() override
    {
        // Writes the page GBK-encoded to bbinfo.html in the user's temp directory; that file is
        // the one the editor is handed.
        UploadTest::SetUp();
        pageFile = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("bbinfo.html"));
        testsupport::writeBytes(pageFile, platform::gbk::encode(kPage));
        // Stands in for the sub-template picker. It records the kind it is asked for and, only
        // when subTemplate is set, answers with it and dialog state 1. Its unloads are counted.
        platform::windows::add(QStringLiteral("frm网店网页子模板"), {[this](int) {
                                                                    pickerKind = gstrDlgPara.value(0);
                                                                    if (subTemplate.isEmpty())
                                                                        return;
                                                                    gstrDlgPara(1) = subTemplate;
                                                                    gintDlgState = 1;
                                                                },
                                                                {}, [] { return true; }, [this] {
                                                                    ++pickerUnloads;
                                                                    return true;
                                                                }});
        handOver(QStringLiteral("1"));
    }
    void TearDown() override
    {
        frm编辑网页::unload();
        frm图片尺寸设置::unload();
        platform::windows::remove(QStringLiteral("frm网店网页子模板"));
        UploadTest::TearDown();
    }
    void handOver(const QString &kind)
    {
        // The editor reads kind, page file and current body from these three items. The state is
        // reset to 0 so that a hand-back shows as 1.
        gstrPagePara.Erase();
        gstrPagePara.ReDim(3);
        gstrPagePara(0) = kind;
        gstrPagePara(1) = pageFile;
        gstrPagePara(2) = QStringLiteral("\r\n<p>旧的</p>");
        gintDlgState = 0;
    }
    // Opens the editor; the page answers every script with true and the document with `html`.
    // A size prompt shown meanwhile chooses the crop.
    void edit(const std::function<void(frm编辑网页 &, FakeBrowserPage &)> &act)
    {
        // Every modal form shown during the run comes through here. For the size prompt, its label
        // is kept and Opt1 is chosen; any other form is taken to be the editor.
        platform::FormBase::setModalHandler([&](platform::FormBase &f) {
            if (auto *prompt = dynamic_cast<frm图片尺寸设置 *>(&f)) {
                promptLabel = prompt->Label1->text();
                prompt->Opt1->setChecked(true);
                prompt->cmdSelect_Click();
                return;
            }
            auto &editor = static_cast<frm编辑网页 &>(f);
            auto *page = static_cast<FakeBrowserPage *>(editor.webPage->page());
            // The fake page answers the outerHTML read with html and every other script with true,
            // so a test changes what OK reads by assigning html.
            page->answer = [this](const QString &script) -> std::optional<QVariant> {
                if (script.contains(QStringLiteral("outerHTML")))
                    return html;
                return true;
            };
            // Ends the first load so the editor can make the page editable before act runs.
            page->finishLoad();
            act(editor, *page);
        });
        frm编辑网页::instance().Show(platform::vbModal);
        // Cleared so that later Show calls in the same test do not reach this handler.
        platform::FormBase::setModalHandler({});
        platform::flushUnloadedForms();
    }
    static QString cmd(const QString &name, const QString &rest = QStringLiteral("false,null"))
    {
        // For example, cmd("Bold") gives document.execCommand("Bold",false,null), the exact script
        // the fake page records.
        return QStringLiteral("document.execCommand(\"%1\",%2)").arg(name, rest);
    }

    QString pageFile;
    QString html = kPage;
    // Empty means the picker hands nothing back.
    QString subTemplate;
    // The kind the editor passed the picker in gstrDlgPara(0).
    QString pickerKind;
    QString promptLabel;
    int pickerUnloads = 0;
    platform::fakes::FakeBrowsers browsers;
};

TEST(HtmlEditorRules, PictureTargetsAndBody)
{
    // A picture is fitted when wider than 500 or taller than 600. 800 x 300 becomes 500 x 188,
    // 1000 x 1400 is bound by height to 428 x 600, 501 x 100 is cut to 500 wide, and 500 x 600
    // stays as it is.
    const std::tuple<QSize, bool, QSize> targets[] = {
        {{800, 300}, true, {500, 188}},   {{400, 900}, true, {266, 600}}, {{1000, 1400}, true, {428, 600}},
        {{500, 600}, false, {500, 600}}, {{501, 100}, true, {500, 100}},
    };
    for (const auto &[measured, fit, target] : targets) {
        EXPECT_EQ(blocks::EditorPictureNeedsFit(measured), fit) << measured.width() << "x" << measured.height();
        EXPECT_EQ(blocks::EditorPictureTarget(measured), target) << measured.width() << "x" << measured.height();
    }
    // BodyMarkup takes what lies between an opening body tag, in any case and with attributes, and
    // the last closing one. "<bodyx>" is no body tag, and a missing closing tag gives nothing.
    const std::pair<QString, std::optional<QString>> bodies[] = {
        {QStringLiteral("<html><head></head><body>\nA</body></html>"), QStringLiteral("\nA")},
        {QStringLiteral("<HTML><BODY class=\"x\">A</body>B</BODY></HTML>"), QStringLiteral("A</body>B")},
        {QStringLiteral("<html><bodyx>A</body></html>"), std::nullopt},
        {QStringLiteral("<html><body>A</html>"), std::nullopt},
    };
    for (const auto &[markup, body] : bodies)
        EXPECT_EQ(blocks::BodyMarkup(markup), body) << markup.toStdString();
}

TEST_F(HtmlEditorTest, CaptionByKindPageAndEditingAfterEveryLoad)
{
    const std::pair<QString, QString> captions[] = {
        {QStringLiteral("1"), QStringLiteral("编辑宝贝描述信息")},
        {QStringLiteral("2"), QStringLiteral("编辑购买须知信息")},
        {QStringLiteral("3"), QStringLiteral("编辑网页")},
    };
    for (const auto &[kind, caption] : captions) {
        handOver(kind);
        edit([&](frm编辑网页 &e, FakeBrowserPage &page) {
            EXPECT_EQ(e.windowTitle(), caption);
            // Exactly one navigation, to the local page file. After the load the page is put in
            // design mode.
            ASSERT_EQ(page.navigations.size(), 1u);
            EXPECT_EQ(page.navigations[0], QUrl::fromLocalFile(pageFile));
            EXPECT_TRUE(page.scripts.contains(QStringLiteral("document.designMode='on'")));
            e.cmdQuit_Click();
        });
        EXPECT_EQ(gintDlgState, 0);
    }
}

TEST_F(HtmlEditorTest, ToolbarKeysInTheirGroupsAndTheirCommands)
{
    edit([&](frm编辑网页 &e, FakeBrowserPage &page) {
        QStringList keys, tips;
        int separators = 0;
        for (QAction *a : e.tooWebTools->actions()) {
            if (a->isSeparator()) {
                ++separators;
                continue;
            }
            keys << a->data().toString();
            tips << a->toolTip();
        }
        EXPECT_EQ(keys.size(), 23);
        EXPECT_EQ(separators, 7);
        EXPECT_EQ(keys.first(), QStringLiteral("copy"));
        EXPECT_EQ(tips.at(keys.indexOf(QStringLiteral("backcolor"))), QStringLiteral("设置字符的背景颜色"));
        EXPECT_EQ(tips.at(keys.indexOf(QStringLiteral("NewRow"))), QStringLiteral("另起一行(切行)"));
        // The separate new-row picture's tooltip uses full-width brackets, unlike the toolbar
        // key's.
        EXPECT_EQ(e.picNewRow->toolTip(), QStringLiteral("另起一行（切行）"));

        // Each key sends exactly one execCommand script. The rule sends "true,\"aa\"" as its
        // arguments, and the new-row key sends insertLineBreak.
        const std::pair<QString, QString> sent[] = {
            {QStringLiteral("delete"), cmd(QStringLiteral("Delete"))},
            {QStringLiteral("bold"), cmd(QStringLiteral("Bold"))},
            {QStringLiteral("justifycenter"), cmd(QStringLiteral("JustifyCenter"))},
            {QStringLiteral("insertollist"), cmd(QStringLiteral("InsertOrderedList"))},
            {QStringLiteral("sup"), cmd(QStringLiteral("SuperScript"))},
            {QStringLiteral("unlink"), cmd(QStringLiteral("Unlink"))},
            {QStringLiteral("inserthr"), cmd(QStringLiteral("InsertHorizontalRule"), QStringLiteral("true,\"aa\""))},
            {QStringLiteral("NewRow"), cmd(QStringLiteral("insertLineBreak"))},
        };
        for (const auto &[key, script] : sent) {
            page.scripts.clear();
            e.tooWebTools_ButtonClick(key);
            EXPECT_EQ(page.scripts, QStringList{script}) << key.toStdString();
        }
        page.scripts.clear();
        // Clipboard and undo keys go to the engine's edit actions, not to scripts.
        for (const char *key : {"copy", "cut", "paste", "undo", "redo"})
            e.tooWebTools_ButtonClick(QLatin1String(key));
        EXPECT_EQ(page.editActions, (QStringList{"Copy", "Cut", "Paste", "Undo", "Redo"}));
        // Keys are matched exactly; others do nothing.
        e.tooWebTools_ButtonClick(QStringLiteral("Bold"));
        e.tooWebTools_ButtonClick(QStringLiteral("newrow"));
        EXPECT_TRUE(page.scripts.isEmpty());
        e.cmdQuit_Click();
    });
}

TEST_F(HtmlEditorTest, FontListsReturnToTheirPromptAndColoursComeAsHex)
{
    edit([&](frm编辑网页 &e, FakeBrowserPage &page) {
        page.scripts.clear();
        // Picking a font sends FontName and puts the list back on entry 0, so picking the same
        // font twice sends it twice.
        for (int i = 0; i < 2; ++i) {
            e.cmbFont->setCurrentIndex(2); // 黑体
            e.cmbFont_Click();
            EXPECT_EQ(e.cmbFont->currentIndex(), 0);
        }
        e.cmbFontSize->setCurrentIndex(3); // 三号
        e.cmbFontSize_Click();
        // Entry 0 of the size list is its prompt and sends nothing.
        e.cmbFontSize->setCurrentIndex(0);
        e.cmbFontSize_Click();
        EXPECT_EQ(page.scripts, (QStringList{cmd("FontName", "false,\"黑体\""), cmd("FontName", "false,\"黑体\""),
                                             cmd("FontSize", "false,3")}));
        EXPECT_EQ(e.cmbFontSize->currentIndex(), 0);

        page.scripts.clear();
        // 0x00AA0011 is red 11, green 00, blue AA, sent as "#1100AA". The cancelled backcolor
        // dialog (nullopt) sends nothing.
        env().dialogs.colorAnswers.push_back(0x00AA0011u); // red in the low byte
        e.tooWebTools_ButtonClick(QStringLiteral("forecolor"));
        env().dialogs.colorAnswers.push_back(std::nullopt);
        e.tooWebTools_ButtonClick(QStringLiteral("backcolor"));
        EXPECT_EQ(page.scripts, QStringList{cmd("ForeColor", "true,\"#1100AA\"")});
        e.cmdQuit_Click();
    });
}

TEST_F(HtmlEditorTest, CreateLinkAsksForTheAddress)
{
    edit([&](frm编辑网页 &e, FakeBrowserPage &page) {
        for (const bool accept : {true, false}) {
            page.scripts.clear();
            // Queued so it runs only once the click below has the address prompt open as the
            // active modal widget.
            QTimer::singleShot(0, [accept] {
                auto *prompt = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(prompt, nullptr);
                prompt->findChild<QLineEdit *>()->setText(QStringLiteral("https://shop.example/x"));
                accept ? prompt->accept() : prompt->reject();
            });
            e.tooWebTools_ButtonClick(QStringLiteral("create_link"));
            // Accepting sends CreateLink with the typed address; rejecting sends nothing.
            EXPECT_EQ(page.scripts, accept ? QStringList{cmd("CreateLink", "true,\"https://shop.example/x\"")} : QStringList{});
        }
        e.cmdQuit_Click();
    });
}

TEST_F(HtmlEditorTest, PictureInsertUploadsAndInsertsTheAddress)
{
    const QString big = localFile(QStringLiteral("big.jpg"), imageBytes(800, 300, "JPG"));
    const QString png = localFile(QStringLiteral("p.png"), imageBytes(700, 900, "PNG"));
    const QString gif = localFile(QStringLiteral("g.gif"), QByteArray(600 * 1024, 'x'));
    edit([&](frm编辑网页 &e, FakeBrowserPage &page) {
        page.scripts.clear();
        // 800 x 300 needs fitting, so the size prompt shows the 500 x 188 target. edit() answers
        // it with Opt1, and the upload carries a picture of exactly that size.
        env().dialogs.openAnswers.push_back(big);
        e.picInputPicture_Click();
        EXPECT_EQ(promptLabel, QStringLiteral("您所选的图片的尺寸与当前设置区域的尺寸[500×188(像素)]不相符，请您选择以下的处理方式："));
        ASSERT_EQ(uploadCalls().size(), 1u);
        EXPECT_EQ(uploadCalls()[0].arg(3), QStringLiteral("wwwshop"));
        EXPECT_EQ(uploadCalls()[0].arg(7), QStringLiteral("网店装修素材"));
        EXPECT_EQ(QImage::fromData(uploadCalls()[0].bytes(8)).size(), QSize(500, 188));
        EXPECT_EQ(page.scripts, QStringList{cmd("InsertImage", "false,\"" + addressOf("p1.jpg") + "\"")});
        EXPECT_FALSE(e.busyShown());

        // A .png within 500 KB goes up as it is, whatever its pixel size.
        promptLabel.clear();
        env().dialogs.openAnswers.push_back(png);
        e.picInputPicture_Click();
        // No size prompt for the .png, although 700 x 900 exceeds the target.
        EXPECT_TRUE(promptLabel.isEmpty());
        EXPECT_EQ(uploadCalls().size(), 2u);

        // An oversize .gif is refused; a failed upload inserts nothing.
        page.scripts.clear();
        env().dialogs.openAnswers.push_back(gif);
        // The 600 KB .gif is refused before any upload, so the count below reaches 3, not 4.
        e.picInputPicture_Click();
        EXPECT_TRUE(env().messageBox.shown.back().text.startsWith(QStringLiteral("抱歉！文件：") + gif));
        uploadAnswer = QStringLiteral("Error_0002");
        env().dialogs.openAnswers.push_back(png);
        e.picInputPicture_Click();
        EXPECT_EQ(env().messageBox.shown.back().text, QStringLiteral("抱歉！遇到意外错误，图片上传失败。请您稍后再试..."));
        EXPECT_EQ(env().messageBox.shown.back().title, QStringLiteral("提示"));
        // The failed upload counted as a call but inserted nothing.
        EXPECT_TRUE(page.scripts.isEmpty());
        EXPECT_EQ(uploadCalls().size(), 3u);
        e.cmdQuit_Click();
    });
}

TEST_F(HtmlEditorTest, SubTemplateReplacesThePageFileAndStaysEditable)
{
    subTemplate = QStringLiteral("<html><body><p>子模板 한</p></body></html>");
    edit([&](frm编辑网页 &e, FakeBrowserPage &page) {
        page.scripts.clear();
        // The picker is asked with the hand-over's kind, and its answer replaces the page file.
        e.cmdTemplate_Click();
        EXPECT_EQ(pickerKind, QStringLiteral("1"));
        QFile f(pageFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // GBK has no code for 한, so it is written as a numeric character reference.
        EXPECT_EQ(f.readAll(), platform::gbk::encode(QStringLiteral("<html><body><p>子模板 &#54620;</p></body></html>")));
        // The editor reloads the page once, and after that load makes it editable again.
        EXPECT_EQ(page.reloads, 1);
        page.finishLoad();
        EXPECT_TRUE(page.scripts.contains(QStringLiteral("document.designMode='on'")));
        e.cmdQuit_Click();
    });
    EXPECT_EQ(gintDlgState, 1); // the picker's answer stays
    // The body stays as handed over, because Quit hands no edit back.
    EXPECT_EQ(gstrPagePara(2), QStringLiteral("\r\n<p>旧的</p>"));
    EXPECT_EQ(pickerUnloads, 1); // the picker goes with the editor
}

TEST_F(HtmlEditorTest, HandBackOnlyWhenTheBodyChanged)
{
    // The body is unchanged from the hand-over, so OK closes without handing back.
    edit([&](frm编辑网页 &e, FakeBrowserPage &) { e.cmdOK_Click(); });
    EXPECT_EQ(gintDlgState, 0);
    html = QStringLiteral("<html><head></head><body style=\"x\">\r\n<p><b>旧的</b></p></body></html>");
    // Only the body's content counts: the attribute added to the body tag is not handed back.
    edit([&](frm编辑网页 &e, FakeBrowserPage &) { e.cmdOK_Click(); });
    EXPECT_EQ(gintDlgState, 1);
    EXPECT_EQ(gstrPagePara(2), QStringLiteral("\r\n<p><b>旧的</b></p>"));
    EXPECT_FALSE(frm编辑网页::exists());
}

// Markup holding a record terminator, the list separator or a section marker goes back into a
// record of the template: OK refuses it with the message naming the sequence, hands nothing back
// and leaves the editor open; the same page without it is handed back.
TEST_F(HtmlEditorTest, HandBackRefusesRecordSequences)
{
    // Each sequence in turn is put into the body. After its refusal, a clean body is accepted in
    // the same opening.
    const char16_t *const sequences[] = {u"{,}", u"</F>", u"<//R>", u"<///T>", u"{*", u"{/"};
    for (const char16_t *s : sequences) {
        const QString seq = QString::fromUtf16(s);
        SCOPED_TRACE(seq.toStdString());
        env().messageBox.shown.clear();
        html = QStringLiteral("<html><head></head><body>\r\n<p>新的") + seq + QStringLiteral("描述</p></body></html>");
        edit([&](frm编辑网页 &e, FakeBrowserPage &) {
            e.cmdOK_Click();
            ASSERT_EQ(env().messageBox.shown.size(), 1u);
            EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("您输入的文字中含有不允许使用的字符：") + seq);
            EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
            EXPECT_TRUE(frm编辑网页::exists() && e.isVisible());
            html = QStringLiteral("<html><head></head><body>\r\n<p>新的描述</p></body></html>");
            e.cmdOK_Click();
        });
        EXPECT_FALSE(frm编辑网页::exists());
        EXPECT_EQ(gintDlgState, 1);
        EXPECT_EQ(gstrPagePara(2), QStringLiteral("\r\n<p>新的描述</p>"));
        // Resets state and body for the next sequence, since this one handed back.
        handOver(QStringLiteral("1"));
    }
}

// A description that already holds those sequences in its style sheets and text (which the owner
// does not see in the page) can still be changed: OK hands back the edited body with them as they
// were; a sequence the edit adds is refused as before, the sequence named.
TEST_F(HtmlEditorTest, SequencesTheDescriptionHeldGoBackAsTheyWere)
{
    // The stored description already holds "{*", "{/" and "{,}"; %1 is where the typed text goes.
    const QString held = QStringLiteral("\r\n<style>.clearfix{*zoom:1}</style><style>a{/*ie*/color:red}</style>"
                                        "<p class=\"clearfix\">旧的{,}描述%1</p>");
    const auto page = [&](const QString &typed) {
        return QStringLiteral("<html><head></head><body>") + held.arg(typed) + QStringLiteral("</body></html>");
    };
    // A typed section end marker is named only by its "{/" start.
    const std::pair<QString, QString> refused[] = {
        {QStringLiteral("{/HTML_GoodsText_Set}"), QStringLiteral("{/")},
        {QStringLiteral("{*"), QStringLiteral("{*")},
        {QStringLiteral("{,}"), QStringLiteral("{,}")},
        {QStringLiteral("</F>"), QStringLiteral("</F>")},
    };
    for (const auto &[typed, seq] : refused) {
        SCOPED_TRACE(typed.toStdString());
        handOver(QStringLiteral("1"));
        // The description as stored, with nothing typed.
        gstrPagePara(2) = held.arg(QString());
        env().messageBox.shown.clear();
        edit([&](frm编辑网页 &e, FakeBrowserPage &) {
            html = page(typed);
            e.cmdOK_Click();
            ASSERT_EQ(env().messageBox.shown.size(), 1u);
            EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("您输入的文字中含有不允许使用的字符：") + seq);
            EXPECT_TRUE(frm编辑网页::exists() && e.isVisible());
            html = page(QStringLiteral("新"));
            e.cmdOK_Click();
            // The clean edit raises no second message, although the held sequences remain in it.
            EXPECT_EQ(env().messageBox.shown.size(), 1u);
        });
        EXPECT_FALSE(frm编辑网页::exists());
        EXPECT_EQ(gintDlgState, 1);
        EXPECT_EQ(gstrPagePara(2), held.arg(QStringLiteral("新")));
    }
}

// A description holding one of the record's sequences or a whole section marker (behind two style
// sheets with a "{*" and a "{/" of their own), through the editor's OK: every edit that brings a
// sequence in, typed in the place of the held one, elsewhere or into an emptied page, or the held
// one moved in front of the style sheets, is refused with the message naming it and the editor
// stays open; removing the held one, typing beside it or moving it within its text hands the body
// back.
TEST_F(HtmlEditorTest, EditsBringingSequencesInAreRefusedWhereverTheyStand)
{
    // Each held text paired with the sequence a refusal names; the whole marker "{/件}" is named by
    // "{/".
    const std::pair<QString, QString> helds[] = {
        {QStringLiteral("{,}"), QStringLiteral("{,}")},   {QStringLiteral("</F>"), QStringLiteral("</F>")},
        {QStringLiteral("<//R>"), QStringLiteral("<//R>")}, {QStringLiteral("<///T>"), QStringLiteral("<///T>")},
        {QStringLiteral("{*"), QStringLiteral("{*")},     {QStringLiteral("{/"), QStringLiteral("{/")},
        {QStringLiteral("{/件}"), QStringLiteral("{/")},
    };
    const auto page = [](const QString &body) {
        return QStringLiteral("<html><head></head><body>") + body + QStringLiteral("</body></html>");
    };
    for (const auto &[held, heldSequence] : helds) {
        std::vector<testsupport::DescriptionEdit> refused, accepted;
        // Generated edits are sorted by their refused text; an empty one means the edit has to be
        // accepted.
        for (testsupport::DescriptionEdit &edit : testsupport::descriptionEdits(held, heldSequence, testsupport::typedRecordSequences()))
            (edit.refused.isEmpty() ? accepted : refused).push_back(std::move(edit));
        // Ensures the generator produced enough edits of both kinds for the loops below to test
        // anything.
        ASSERT_GE(accepted.size(), 3u);
        ASSERT_GE(refused.size(), 19u);
        // The refused edits one after another in one opening; then an accepted one closes it.
        for (std::size_t k = 0; k < accepted.size(); ++k) {
            SCOPED_TRACE(held.toStdString() + ", " + accepted[k].what.toStdString());
            handOver(QStringLiteral("1"));
            gstrPagePara(2) = testsupport::descriptionHolding(held);
            env().messageBox.shown.clear();
            edit([&](frm编辑网页 &e, FakeBrowserPage &) {
                // All refused edits run only in the first opening; later openings go straight to
                // their accepted edit.
                for (const testsupport::DescriptionEdit &r : refused) {
                    if (k > 0)
                        break;
                    SCOPED_TRACE(r.what.toStdString());
                    env().messageBox.shown.clear();
                    html = page(r.body);
                    e.cmdOK_Click();
                    ASSERT_EQ(env().messageBox.shown.size(), 1u);
                    EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("您输入的文字中含有不允许使用的字符：") + r.refused);
                    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
                    EXPECT_TRUE(frm编辑网页::exists() && e.isVisible());
                    // A refusal leaves the state at 0.
                    EXPECT_EQ(gintDlgState, 0);
                }
                env().messageBox.shown.clear();
                html = page(accepted[k].body);
                e.cmdOK_Click();
                EXPECT_TRUE(env().messageBox.shown.empty());
            });
            EXPECT_FALSE(frm编辑网页::exists());
            EXPECT_EQ(gintDlgState, 1);
            // The accepted body comes back exactly, held sequence included.
            EXPECT_EQ(gstrPagePara(2), accepted[k].body);
        }
    }
}

// A sub-template put in the place of a page whose style sheet held a "{/": a section's end marker
// typed into it afterwards is refused all the same, and so is a marker the sub-template itself
// brings into the body; the sub-template without them is handed back.
TEST_F(HtmlEditorTest, AfterASubTemplateMarkersAreRefusedAllTheSame)
{
    subTemplate = QStringLiteral("<html><body><p>子模板</p></body></html>");
    // The stored description's style sheet holds a "{/".
    gstrPagePara(2) = QStringLiteral("\r\n<style>a{/*ie*/color:red}</style><p>单价</p>");
    // Two typed end markers, one beside the very style sheet the description held, and a "{*"
    // style sheet such as a sub-template could bring. Each is named by its start.
    const std::pair<QString, QString> refused[] = {
        {QStringLiteral("<p>子模板{/HTML_GoodsText_Set}</p>"), QStringLiteral("{/")},
        {QStringLiteral("<style>a{/*ie*/color:red}</style><p>子模板{/HTML_GoodsText_Set}</p>"), QStringLiteral("{/")},
        {QStringLiteral("<style>.c{*zoom:1}</style><p>子模板</p>"), QStringLiteral("{*")},
    };
    edit([&](frm编辑网页 &e, FakeBrowserPage &page) {
        e.cmdTemplate_Click();
        EXPECT_EQ(page.reloads, 1);
        page.finishLoad();
        for (const auto &[body, seq] : refused) {
            SCOPED_TRACE(body.toStdString());
            env().messageBox.shown.clear();
            html = QStringLiteral("<html><head></head><body>") + body + QStringLiteral("</body></html>");
            e.cmdOK_Click();
            ASSERT_EQ(env().messageBox.shown.size(), 1u);
            EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("您输入的文字中含有不允许使用的字符：") + seq);
            EXPECT_TRUE(frm编辑网页::exists() && e.isVisible());
        }
        env().messageBox.shown.clear();
        html = QStringLiteral("<html><head></head><body><p>子模板</p></body></html>");
        e.cmdOK_Click();
        EXPECT_TRUE(env().messageBox.shown.empty());
    });
    EXPECT_FALSE(frm编辑网页::exists());
    EXPECT_EQ(gintDlgState, 1);
    // The sub-template's body comes back without the original leading line break.
    EXPECT_EQ(gstrPagePara(2), QStringLiteral("<p>子模板</p>"));
}

// OK hands back only a page that ended loading as asked: while the page still loads OK does
// nothing; a load that failed says so once and OK then closes handing nothing back, whatever the
// page shows; a sub-template reload that fails does the same; a load the engine cut short for the
// reload that follows counts only once that reload has ended.
TEST_F(HtmlEditorTest, OnlyAPageThatLoadedIsHandedBack)
{
    html = QStringLiteral("<html><head></head><body>\n<p>新的</p></body></html>");
    // The message for a failed load, shown once however often OK is pressed after it.
    const QString failed = QStringLiteral("抱歉！网页文件加载失败，无法编辑。原有的内容没有改变。");
    // In each case, messages and state are the message count and gintDlgState expected after the
    // editor closes; body is gstrPagePara(2) then.
    struct Case {
        const char *what;
        std::function<void(frm编辑网页 &, FakeBrowserPage &)> act;
        int messages;
        int state;
        QString body;
    };
    const Case cases[] = {
        {"the page loads",
         [](frm编辑网页 &e, FakeBrowserPage &page) {
             page.finishLoad();
             e.cmdOK_Click();
         },
         0, 1, QStringLiteral("\n<p>新的</p>")},
        {"OK while loading, then loaded",
         [](frm编辑网页 &e, FakeBrowserPage &page) {
             e.cmdOK_Click();
             EXPECT_TRUE(frm编辑网页::exists() && e.isVisible());
             // OK during the load does not even read the document.
             EXPECT_FALSE(page.scripts.join(QString()).contains(QStringLiteral("outerHTML")));
             page.finishLoad();
             e.cmdOK_Click();
         },
         0, 1, QStringLiteral("\n<p>新的</p>")},
        {"the load fails",
         [](frm编辑网页 &e, FakeBrowserPage &page) {
             page.finishLoad(false);
             e.cmdOK_Click();
         },
         1, 0, QStringLiteral("\r\n<p>旧的</p>")},
        {"cut short, then failed",
         [](frm编辑网页 &e, FakeBrowserPage &page) {
             // A load cut short for a following reload: OK waits for that reload to end.
             page.endLoad(page.currentUrl, platform::LoadEnd::CutShort);
             page.load(page.currentUrl);
             e.cmdOK_Click(); // still loading
             page.finishLoad(false);
             e.cmdOK_Click();
         },
         1, 0, QStringLiteral("\r\n<p>旧的</p>")},
        {"cut short and left so",
         [](frm编辑网页 &e, FakeBrowserPage &page) {
             // A load cut short with no reload after it: OK closes without a message and hands
             // nothing back.
             page.endLoad(page.currentUrl, platform::LoadEnd::CutShort);
             e.cmdOK_Click();
         },
         0, 0, QStringLiteral("\r\n<p>旧的</p>")},
        {"a sub-template whose reload fails",
         [this](frm编辑网页 &e, FakeBrowserPage &page) {
             page.finishLoad();
             // Holds the reload so that the failed finish below belongs to it. The picker's state
             // 1 stays, but the body is not handed back.
             page.holdReloads = true;
             subTemplate = QStringLiteral("<html><body><p>子模板</p></body></html>");
             e.cmdTemplate_Click();
             page.finishLoad(false);
             e.cmdOK_Click();
         },
         1, 1, QStringLiteral("\r\n<p>旧的</p>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        handOver(QStringLiteral("1"));
        subTemplate.clear();
        env().messageBox.shown.clear();
        // Unlike edit(), this handler does not end the load, leaving each case to do it.
        platform::FormBase::setModalHandler([&](platform::FormBase &f) {
            auto &editor = static_cast<frm编辑网页 &>(f);
            auto *page = static_cast<FakeBrowserPage *>(editor.webPage->page());
            page->answer = [this](const QString &script) -> std::optional<QVariant> {
                if (script.contains(QStringLiteral("outerHTML")))
                    return html;
                return true;
            };
            c.act(editor, *page);
        });
        frm编辑网页::instance().Show(platform::vbModal);
        platform::FormBase::setModalHandler({});
        platform::flushUnloadedForms();
        EXPECT_FALSE(frm编辑网页::exists());
        ASSERT_EQ(int(env().messageBox.shown.size()), c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(env().messageBox.shown[0].text, failed);
            EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
        }
        EXPECT_EQ(gintDlgState, c.state);
        EXPECT_EQ(gstrPagePara(2), c.body);
    }
}

// A page that does not answer (a script of its own keeps it busy): making it editable after its
// load, a toolbar command and OK each tell the owner; OK hands nothing back and leaves the editor
// open, and once the page answers OK hands the edit back whole.
TEST_F(HtmlEditorTest, APageThatDoesNotAnswerIsToldAndOkWorksOnceItAnswers)
{
    html = QStringLiteral("<html><head></head><body>\r\n<p><b>新的</b></p></body></html>");
    platform::FormBase::setModalHandler([&](platform::FormBase &f) {
        auto &e = static_cast<frm编辑网页 &>(f);
        auto *page = static_cast<FakeBrowserPage *>(e.webPage->page());
        // A short script timeout keeps the unanswered reads quick.
        e.webPage->setScriptTimeoutMs(20);
        // No script is answered. Design mode after the load, the bold command and OK each show the
        // no-answer message, three in all.
        page->answer = [](const QString &) { return std::nullopt; };
        page->finishLoad();
        e.tooWebTools_ButtonClick(QStringLiteral("bold"));
        e.cmdOK_Click();
        ASSERT_EQ(env().messageBox.shown.size(), 3u);
        for (const auto &m : env().messageBox.shown) {
            EXPECT_EQ(m.text, platform::noAnswerMessage());
            EXPECT_EQ(m.title, QStringLiteral("提示"));
        }
        EXPECT_TRUE(frm编辑网页::exists() && e.isVisible());
        EXPECT_EQ(gintDlgState, 0);
        EXPECT_EQ(gstrPagePara(2), QStringLiteral("\r\n<p>旧的</p>"));
        // The page answers at last: the answers to the reads that ran out go nowhere.
        page->answerLate(QStringLiteral("<html><body>迟到的</body></html>"));
        page->answer = [this](const QString &script) -> std::optional<QVariant> {
            if (script.contains(QStringLiteral("outerHTML")))
                return html;
            return true;
        };
        // Now that scripts answer, OK reads the current html and hands it back whole, with no
        // further message.
        e.cmdOK_Click();
    });
    frm编辑网页::instance().Show(platform::vbModal);
    platform::FormBase::setModalHandler({});
    platform::flushUnloadedForms();
    EXPECT_FALSE(frm编辑网页::exists());
    EXPECT_EQ(env().messageBox.shown.size(), 3u);
    EXPECT_EQ(gintDlgState, 1);
    EXPECT_EQ(gstrPagePara(2), QStringLiteral("\r\n<p><b>新的</b></p>"));
}
