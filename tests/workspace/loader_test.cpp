/*
 * Tests LoadTemplate, which takes a template's text into a WorkspaceModel and drives a LoaderHost,
 * using a FakeHost that records each call the loader makes and can be set to fail a build, lack a
 * custom area's upper row or have too few copy buttons. Each test prepares the model and host,
 * loads a fixture or a copy with one header line, marker or byte changed, then checks what the
 * host recorded and the model's fields. loadPrevious and expectSame check that refused text leaves
 * the previously loaded template, header, module count and labels unchanged. ReadTemplateFile is
 * tested on its own, on enciphered files of even, odd and zero byte counts.
 */
#include "workspace/template/loader.h"

#include "core/globals.h"
#include "core/recordtext.h"
#include "platform/error.h"
#include "tests/support/test_support.h"
#include "tests/workspace/damaged_fixtures.h"
#include "tests/workspace/fixtures.h"
#include "tests/fuzz/program/fuzz_input.h"
#include "workspace/template/templatecheck.h"
#include "workspace/template/templatetext.h"

#include <QDir>
#include <QFile>

#include <map>

using namespace workspace;
using testsupport::errorOf;
using testsupport::show;

namespace {

// Records what the loader asks of the window.
class FakeHost final : public LoaderHost {
public:
    // The text is recorded before any failure is raised, so a failing build still shows up in
    // built.
    void buildPage(const QString &tpl) override
    {
        built.push_back(tpl);
        // Error 9 raised here is not seen by the test; FailedBuildIsReportedAndTheLoadGoesOn
        // expects the loader to catch it and pass it on through reportBuildFailure.
        if (failBuild)
            platform::raiseError(9);
    }
    // Only the error number is kept, which is all the tests compare.
    void reportBuildFailure(const platform::VbError &error) override { buildFailures.push_back(error.number()); }
    // editionPanel is optional so that a test can tell a load that never called this (nullopt)
    // from one that hid the panel (false).
    void setEditionPanelVisible(bool visible) override { editionPanel = visible; }
    bool editionOption1Selected() const override { return option1; }
    // An area missing from upperRows raises error 9; EditionRestriction uses this for a missing
    // table that the loader must skip.
    qsizetype customAreaUpperRow(CustomArea area) const override
    {
        const auto it = upperRows.find(area);
        if (it == upperRows.end())
            platform::raiseError(9);
        return it->second;
    }
    // An index at or past existingButtons raises error 9 for a missing button. For example,
    // existingButtons = 1 lets only index 0 be hidden.
    void hideCustomCopyButton(CustomArea area, qsizetype i) override
    {
        if (i >= existingButtons)
            platform::raiseError(9);
        hidden.emplace_back(area, i);
    }
    // Counted rather than flagged, so VersionTestInSinglePrecision can require exactly one call.
    void hideBusyPanel() override { ++busyHidden; }
    void message(const QString &text) override { messages << text; }

    QStringList built;
    std::vector<int> buildFailures;
    std::optional<bool> editionPanel;
    bool option1 = false;
    bool failBuild = false;
    std::map<CustomArea, qsizetype> upperRows;
    // 100 is high enough that no button index reached by the fixtures fails unless a test lowers
    // it.
    qsizetype existingButtons = 100;
    std::vector<std::pair<CustomArea, qsizetype>> hidden;
    int busyHidden = 0;
    QStringList messages;
};

// The sample shop home template with header line `line` replaced.
QString withHeaderLine(const QString &tpl, int line, const QString &value)
{
    // The header is cut out between the markers and parsed, one entry is replaced, and the whole
    // marked block is then swapped for the block HeaderBlock rebuilds.
    const QString head = core::GetMidText(tpl, kHeadStart, kHeadEnd);
    StrArray h = ParseHeader(head);
    h(0, line) = value;
    return QString(tpl).replace(kHeadStart + head + kHeadEnd, HeaderBlock(h));
}

class LoaderTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        gstrDataPath = installDir() + QStringLiteral("/store");
        gUserName = QStringLiteral("demo");
    }
    // Loads the item-detail sample as "the previous template".
    void loadPrevious()
    {
        // ASSERT_TRUE in a void helper returns only from the helper, so a failed first load is
        // reported but the calling test still runs on. The host is reset so that later checks see
        // only the calls from the next load.
        ASSERT_TRUE(LoadTemplate(model, host, wsfixtures::itemDetail()));
        previous = model;
        host = FakeHost();
    }
    // Only the template, head, module count and four labels are compared. Fields outside this set
    // are not checked by the tests that use it.
    static void expectSame(const WorkspaceModel &a, const WorkspaceModel &b)
    {
        EXPECT_EQ(a.mstrTemplate, b.mstrTemplate);
        EXPECT_EQ(a.mstrHead, b.mstrHead);
        EXPECT_EQ(a.mintModuleCount, b.mintModuleCount);
        EXPECT_EQ(a.labels.labMBName, b.labels.labMBName);
        EXPECT_EQ(a.labels.labMBViewPic, b.labels.labMBViewPic);
        EXPECT_EQ(a.labels.labAboutMe, b.labels.labAboutMe);
        EXPECT_EQ(a.labels.labShopURL, b.labels.labShopURL);
    }
    WorkspaceModel model;
    WorkspaceModel previous;
    FakeHost host;
};

} // namespace

TEST_F(LoaderTest, LoadsTheSampleShopHomeTemplate)
{
    // Both fields start at non-default values so the checks at the end show that the load left
    // them alone.
    model.mblnChanged = true;
    model.labels.labSignFlag = QStringLiteral("1");
    const QString tpl = wsfixtures::shopHome();
    ASSERT_TRUE(LoadTemplate(model, host, tpl));
    EXPECT_EQ(model.mstrTemplate, tpl);
    EXPECT_EQ(host.built, QStringList{tpl});
    // The sample header has nine lines.
    EXPECT_EQ(model.mstrHead.cols(), 9);
    EXPECT_EQ(model.labels.labMBName, QStringLiteral("示例店铺首页"));
    EXPECT_EQ(model.labels.labMBViewPic, QStringLiteral("http://img.kestrune.example/mb/home1001.jpg"));
    EXPECT_EQ(model.labels.labAboutMe, QStringLiteral("1"));
    // The module count is indexed by kind and holds text, not a number.
    EXPECT_EQ(model.mintModuleCount(kindGoods), QStringLiteral("3"));
    EXPECT_EQ(host.editionPanel, true);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_TRUE(model.mblnChanged);                           // not touched by a load
    EXPECT_EQ(model.labels.labSignFlag, QStringLiteral("1")); // nor is the sign warning
}

// Byte-order marks in front of the text, any number of them, are no part of the template.
TEST_F(LoaderTest, ByteOrderMarksInFrontAreLeftOut)
{
    const QString tpl = wsfixtures::shopHome();
    // Each prefix of one to three marks must leave the stored template equal to the fixture.
    for (int marks = 1; marks <= 3; ++marks) {
        ASSERT_TRUE(LoadTemplate(model, host, QString(marks, QChar(0xFEFF)) + tpl)) << marks;
        EXPECT_EQ(model.mstrTemplate, tpl) << marks;
        EXPECT_TRUE(host.messages.isEmpty()) << marks;
    }
}

TEST_F(LoaderTest, ItemDetailTemplateSetsItsKindAndHidesTheEditionPanel)
{
    // Starting from "1" shows that the item-detail load writes "2" rather than keeping an earlier
    // value.
    model.labels.labAboutMe = QStringLiteral("1");
    ASSERT_TRUE(LoadTemplate(model, host, wsfixtures::itemDetail()));
    EXPECT_EQ(model.labels.labAboutMe, QStringLiteral("2"));
    EXPECT_EQ(host.editionPanel, false);
}

TEST_F(LoaderTest, MissingHeaderBlockShowsTheOpenFailureAndChangesNothing)
{
    loadPrevious();
    const QString tpl = wsfixtures::shopHome();
    // The three bad texts are: the end marker removed, the start marker removed, and an empty head
    // block placed in front of the text that followed the real block. Each must return false with
    // the open failure message and build nothing.
    for (const QString &bad : {QString(tpl).remove(kHeadEnd), QString(tpl).remove(kHeadStart),
                               QStringLiteral("{*FHEAD}{/FHEAD}") + tpl.mid(tpl.indexOf(kHeadEnd) + kHeadEnd.size())}) {
        // The host is reset for each case so messages holds only that case's output.
        host = FakeHost();
        EXPECT_FALSE(LoadTemplate(model, host, bad));
        EXPECT_EQ(host.messages, QStringList{u"打开文件失败！"_qs});
        EXPECT_TRUE(host.built.isEmpty());
        expectSame(model, previous);
    }
}

TEST_F(LoaderTest, MalformedHeadersFailAndLeaveThePreviousTemplateWhole)
{
    loadPrevious();
    const QString tpl = wsfixtures::shopHome();
    const QString head = core::GetMidText(tpl, kHeadStart, kHeadEnd);
    const QString eightLines = QString(tpl).replace(
        head, QStringLiteral("a{,}b{,}c{,}</F>5.3{,}1{,}2{,}1{,}0{,}0{,}0{,}0{,}0{,}</F>{,}</F>{,}</F>{,}</F>{,}</F>{,}</F>950{,}</F>"));
    const struct {
        const char *what;
        QString text;
        int error;
    } cases[] = {
        {"eight header lines", eightLines, 9},
        {"one-item line 0", withHeaderLine(tpl, 0, QStringLiteral("x{,}")), 9},
        {"seven-item line 1", withHeaderLine(tpl, 1, QStringLiteral("5.3{,}1{,}2{,}1{,}0{,}0{,}0{,}")), 9},
        {"non-numeric version", withHeaderLine(tpl, 1, QStringLiteral("v5{,}1{,}2{,}1{,}0{,}0{,}0{,}0{,}0{,}")), 13},
        {"header without fields", QString(tpl).replace(head, QStringLiteral("\r\njunk\r\n")), 5},
        {"end marker first", kHeadEnd + tpl, 5},
    };
    for (const auto &c : cases) {
        host = FakeHost();
        // These cases raise an error rather than returning false. errorOf yields the number
        // raised, which must match the case, and the model must still equal previous.
        EXPECT_EQ(errorOf([&] { LoadTemplate(model, host, c.text); }), c.error) << c.what;
        EXPECT_TRUE(host.built.isEmpty()) << c.what;
        expectSame(model, previous);
    }
}

TEST_F(LoaderTest, VersionTestInSinglePrecision)
{
    loadPrevious();
    const QString tpl = wsfixtures::shopHome();
    const QString line1 = QStringLiteral("{,}1001{,}20120301{,}1{,}0{,}0{,}0{,}0{,}0{,}");

    host = FakeHost();
    // Version 5.4 is refused: the busy panel is hidden once, the too-old message is shown, and the
    // model keeps the previous template.
    EXPECT_FALSE(LoadTemplate(model, host, withHeaderLine(tpl, 1, QStringLiteral("5.4") + line1)));
    EXPECT_EQ(host.busyHidden, 1);
    EXPECT_EQ(host.messages, QStringList{versionTooOldMessage()});
    expectSame(model, previous); // the refused template's name does not reach the labels

    // Each of these versions, up to and including 5.3 whether written "5.30" or "4", loads with no
    // message.
    for (const char *v : {"5.3", "5.30", "5.2999999", "4"}) {
        host = FakeHost();
        EXPECT_TRUE(LoadTemplate(model, host, withHeaderLine(tpl, 1, QString::fromLatin1(v) + line1))) << v;
        EXPECT_TRUE(host.messages.isEmpty()) << v;
    }
}

TEST_F(LoaderTest, EditionRestriction)
{
    const QString tpl = wsfixtures::shopHome();
    const QString restricted = withHeaderLine(tpl, 1, QStringLiteral("5.3{,}1001{,}20120301{,}1{,}0{,}0{,}0{,}0{,}1{,}"));
    host.upperRows = {{CustomArea::Right, 2}, {CustomArea::Left, 2}, {CustomArea::W950, 2}};

    // Option 0: nothing.
    ASSERT_TRUE(LoadTemplate(model, host, restricted));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_TRUE(host.hidden.empty());

    // Option 1: the message and the buttons of rows 0 .. upper - 1 of the three kinds; a
    // missing table or button is skipped.
    host.option1 = true;
    // Left is removed so looking up its upper row raises. With existingButtons = 1, only row 0 can
    // be hidden. W950's upper row of 3 makes the loader try rows 0 to 2, and rows 1 and 2 raise
    // and are skipped.
    host.upperRows.erase(CustomArea::Left);
    host.existingButtons = 1;
    host.upperRows[CustomArea::W950] = 3;
    ASSERT_TRUE(LoadTemplate(model, host, restricted));
    EXPECT_EQ(host.messages, QStringList{editionOnlyMessage()});
    // Right row 0 comes first and W950 row 0 second, in the order the loader visits the areas.
    const std::vector<std::pair<CustomArea, qsizetype>> hidden{{CustomArea::Right, 0}, {CustomArea::W950, 0}};
    EXPECT_EQ(host.hidden, hidden);

    // Line 1 with exactly eight items: item 8 reads as empty, no restriction.
    host = FakeHost();
    host.option1 = true;
    // Item 7 is 1 here, but with only eight items the restriction item (item 8) is read as empty.
    ASSERT_TRUE(LoadTemplate(model, host, withHeaderLine(tpl, 1, QStringLiteral("5.3{,}1{,}2{,}1{,}0{,}0{,}0{,}1{,}"))));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(LoaderTest, FailedBuildIsReportedAndTheLoadGoesOn)
{
    const QString tpl = wsfixtures::shopHome();
    const QString restricted = withHeaderLine(tpl, 1, QStringLiteral("5.3{,}1001{,}20120301{,}1{,}0{,}0{,}0{,}0{,}1{,}"));
    // With either fill setting, a failed build is reported once with error 9 and the load still
    // finishes. The template is stored, the panel is shown, and the restriction message and the
    // one hide (Right, upper row 1, so only row 0) still happen.
    for (bool fill : {false, true}) {
        host = FakeHost();
        host.failBuild = true;
        host.option1 = true;
        host.upperRows = {{CustomArea::Right, 1}};
        model.mblnFillShopData = fill;
        ASSERT_TRUE(LoadTemplate(model, host, restricted)) << fill;
        EXPECT_EQ(host.buildFailures, std::vector<int>{9}) << fill;
        EXPECT_EQ(model.mstrTemplate, restricted) << fill;
        EXPECT_EQ(host.editionPanel, true) << fill;
        EXPECT_EQ(host.messages, QStringList{editionOnlyMessage()}) << fill;
        EXPECT_EQ(host.hidden.size(), 1u) << fill;
    }
}

TEST_F(LoaderTest, OnlyCatalogueTemplatesAreFilled)
{
    wsfixtures::installShopData();
    const QString tpl = wsfixtures::shopHome();

    // Without filling, the shop data installed above is ignored: the text is kept as given and the
    // shop URL label stays empty.
    model.mblnFillShopData = false;
    ASSERT_TRUE(LoadTemplate(model, host, tpl));
    EXPECT_EQ(model.mstrTemplate, tpl);
    EXPECT_EQ(model.labels.labShopURL, QString());

    model.mblnFillShopData = true;
    ASSERT_TRUE(LoadTemplate(model, host, tpl));
    EXPECT_NE(model.mstrTemplate, tpl);
    // The host is not reset between the two loads, so last() is the filled build, and the filled
    // text is what was built.
    EXPECT_EQ(host.built.last(), model.mstrTemplate);
    EXPECT_EQ(model.labels.labShopURL, QStringLiteral("http://shop123.market.example/"));
    EXPECT_TRUE(model.mstrTemplate.contains(QStringLiteral("红色连衣裙{,}128.00{,}")));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(LoaderTest, CatalogueLoadWithoutShopDataLoadsTheTextUnchanged)
{
    // No shop data is installed here, so filling is asked for but has nothing to fill. The text
    // loads unchanged and no message is shown.
    model.mblnFillShopData = true;
    const QString tpl = wsfixtures::shopHome();
    ASSERT_TRUE(LoadTemplate(model, host, tpl));
    EXPECT_EQ(model.mstrTemplate, tpl);
    EXPECT_TRUE(host.messages.isEmpty());
}

// The template target's seeds are templates as real files hold them (CR LF line ends): each one
// loads, so that fuzzing starts past the header and version checks.
TEST_F(LoaderTest, TemplateFuzzSeedsLoad)
{
    const QDir seeds(QStringLiteral(TEMPLATE_FUZZ_SEEDS));
    const QStringList names = seeds.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile f(seeds.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // mode is an output of textOf that this test does not use.
        std::uint8_t mode = 0;
        const QString input = fuzzinput::textOf(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                                std::size_t(bytes.size()), mode);
        WorkspaceModel m;
        FakeHost h;
        // Only the text before the first QChar(1) is loaded. If there is none, indexOf gives -1
        // and left(-1) returns the whole string.
        EXPECT_TRUE(LoadTemplate(m, h, input.left(input.indexOf(QChar(1)))));
        // show formats the joined messages for the failure output.
        EXPECT_TRUE(h.messages.isEmpty()) << show(h.messages.join(QLatin1Char('|')));
    }
}

// A text that does not read whole is refused before anything of the workspace changes: no
// build, no message of the loader's own (the calling command names the file), the previous
// template whole.
TEST_F(LoaderTest, DamagedTextsAreRefusedBeforeAnythingChanges)
{
    // The previous template is loaded once, and every damaged copy under both fill settings must
    // leave the model equal to it.
    loadPrevious();
    for (const bool fill : {false, true}) {
        model.mblnFillShopData = fill;
        for (const wsfixtures::DamagedCopy &copy :
             wsfixtures::damagedCopies(wsfixtures::shopHome(), QStringLiteral("HTML_Sign_Set"), QStringLiteral("HTML_Goods_Set"))) {
            // Odd-sized copies never reach LoadTemplate, because ReadTemplateFile refuses them.
            if (copy.bytes.size() % 2 != 0)
                continue; // refused by its byte count when it is read (TemplateFilesOfAnOddByteCountAreDamaged)
            host = FakeHost();
            // Each copy is decoded with gstrFileKey into the text that LoadTemplate is given.
            const QString text = core::DecodeBytes(copy.bytes, gstrFileKey);
            bool refused = false;
            // The load must throw TemplateDamaged. Its fault must equal what TemplateDamage
            // reports for the same text, or an empty string when that returns nullopt.
            try {
                LoadTemplate(model, host, text);
            } catch (const TemplateDamaged &e) {
                refused = true;
                EXPECT_EQ(e.fault(), TemplateDamage(text).value_or(QString())) << copy.what;
            }
            EXPECT_TRUE(refused) << copy.what;
            EXPECT_TRUE(host.built.isEmpty()) << copy.what;
            EXPECT_TRUE(host.messages.isEmpty()) << copy.what;
            // editionPanel is still unset, which shows that no host call about the panel happened
            // before the refusal.
            EXPECT_FALSE(host.editionPanel.has_value()) << copy.what;
            expectSame(model, previous);
        }
    }
}

// Every demo template of the stand-in loads as the catalogue loads it (with the shop data
// filled in) and as a saved copy opens; so do the fixtures.
TEST_F(LoaderTest, DemoTemplatesAndFixturesLoad)
{
    wsfixtures::installShopData();
    QStringList texts{wsfixtures::shopHome(), wsfixtures::itemDetail()};
    // Line ends are changed to CR LF before loading. The count of five is the two fixtures plus
    // three files from this directory.
    const QDir dir(QStringLiteral(STANDIN_DIR "/templates"));
    for (const QString &name : dir.entryList({QStringLiteral("*.tpl")}, QDir::Files))
        texts << QString::fromUtf8(testsupport::readBytes(dir.filePath(name))).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    ASSERT_EQ(texts.size(), 5);
    for (const QString &text : texts) {
        for (const bool fill : {true, false}) {
            // A fresh model and host are used for each text and fill setting, so each load must
            // build exactly once on its own.
            model = WorkspaceModel();
            model.mblnFillShopData = fill;
            host = FakeHost();
            EXPECT_TRUE(LoadTemplate(model, host, text)) << show(text.left(80));
            EXPECT_TRUE(host.messages.isEmpty()) << show(host.messages.join(QLatin1Char('|')));
            EXPECT_EQ(host.built.size(), 1);
        }
    }
}

// A template file of an odd number of bytes has lost or gained bytes; an even one deciphers.
TEST_F(LoaderTest, TemplateFilesOfAnOddByteCountAreDamaged)
{
    // The enciphered fixture, read back whole, must decipher to the fixture text.
    const QByteArray bytes = wsfixtures::enciphered(wsfixtures::shopHome());
    const QString path = QDir(installDir()).filePath(QStringLiteral("t.zxmb"));
    testsupport::writeBytes(path, bytes);
    EXPECT_EQ(ReadTemplateFile(path), wsfixtures::shopHome());
    // The bad files are one byte short, one byte extra, and only the first byte; each has an odd
    // size and must throw TemplateDamaged.
    for (const QByteArray &odd : {bytes.left(bytes.size() - 1), bytes + 'x', bytes.left(1)}) {
        testsupport::writeBytes(path, odd);
        bool refused = false;
        try {
            ReadTemplateFile(path);
        } catch (const TemplateDamaged &) {
            refused = true;
        }
        EXPECT_TRUE(refused) << odd.size();
    }
    // An empty file and a missing file both give an empty string rather than throwing.
    testsupport::writeBytes(path, QByteArray());
    EXPECT_EQ(ReadTemplateFile(path), QString());
    EXPECT_EQ(ReadTemplateFile(QDir(installDir()).filePath(QStringLiteral("gone.zxmb"))), QString());
}
