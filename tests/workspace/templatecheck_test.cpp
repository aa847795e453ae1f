// Whether a template text reads whole: the templates the program meets (the stand-in's demo
// templates as written and as served, the fixtures, texts saved and reopened, the shapes the
// text format allows) read whole; texts cut short, with bytes changed over their markers or
// terminators, or missing counted records do not.
#include "workspace/template/templatecheck.h"

#include "core/cipher.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "platform/error.h"
#include "tests/support/test_support.h"
#include "tests/workspace/damaged_fixtures.h"
#include "tests/workspace/fixtures.h"
#include "workspace/build/pagebuilder.h"
#include "workspace/template/templatetext.h"

#include <QDir>
#include <QRegularExpression>
#include <set>

using namespace workspace;
using testsupport::show;

namespace {

// Directory given at build time by the STANDIN_DIR macro; demoSources reads its templates folder,
// and the first test reads its demo-pages/shop folder.
const QString kStandIn = QStringLiteral(STANDIN_DIR);

// The stand-in's template sources with CR LF line ends, as it enciphers and serves them.
std::vector<std::pair<QString, QString>> demoSources()
{
    // Returns a name and text pair for each *.tpl file, in entryList order, with the text read as
    // UTF-8.
    std::vector<std::pair<QString, QString>> out;
    const QDir dir(kStandIn + QStringLiteral("/templates"));
    for (const QString &name : dir.entryList({QStringLiteral("*.tpl")}, QDir::Files)) {
        QString text = QString::fromUtf8(testsupport::readBytes(dir.filePath(name)));
        // LF line ends become CR LF so the text matches what is enciphered and served.
        out.emplace_back(name, text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    }
    return out;
}

// Every template the tests and the stand-in hold.
std::vector<std::pair<QString, QString>> allTemplates()
{
    // Adds the shop-home and item-detail fixtures after the demo templates.
    auto out = demoSources();
    out.emplace_back(QStringLiteral("shophome.tpl"), wsfixtures::shopHome());
    out.emplace_back(QStringLiteral("itemdetail.tpl"), wsfixtures::itemDetail());
    return out;
}

// A template with the text between two markers replaced.
QString replaced(const QString &tpl, const QString &from, const QString &to, const QString &by)
{
    // Cuts from the first `from` through the first `to` after it, both markers included, and puts
    // `by` there; both markers must be present, in that order.
    const qsizetype a = tpl.indexOf(from);
    const qsizetype b = tpl.indexOf(to, a);
    return tpl.left(a) + by + tpl.mid(b + to.size());
}

// The shop home fixture with header line 8 (the counts) replaced.
QString withCounts(const QString &counts)
{
    // Replaces row 0's lineCounts entry, rebuilds the block with HeaderBlock and swaps it for the
    // original block, markers included.
    const QString tpl = wsfixtures::shopHome();
    const QString head = core::GetMidText(tpl, kHeadStart, kHeadEnd);
    StrArray h = ParseHeader(head);
    h(0, lineCounts) = counts;
    return QString(tpl).replace(kHeadStart + head + kHeadEnd, HeaderBlock(h));
}

// The program's start-up values (the file key among them) are set for every test.
class TemplateCheck : public testsupport::AppTest {};

} // namespace

TEST_F(TemplateCheck, EveryDemoTemplateFixtureAndSavedTextReadsWhole)
{
    // An empty or missing folder would let the loop below run over the fixtures alone, so the
    // count of demo templates is fixed at three.
    ASSERT_EQ(demoSources().size(), 3u);
    for (const auto &[name, tpl] : allTemplates()) {
        EXPECT_EQ(TemplateDamage(tpl), std::nullopt) << name.toStdString();
        // saved once and twice: one header block more in front each time
        const StrArray head = ParseHeader(core::GetMidText(tpl, kHeadStart, kHeadEnd));
        const QString once = WithHeaderInFront(head, tpl);
        EXPECT_EQ(TemplateDamage(once), std::nullopt) << name.toStdString();
        EXPECT_EQ(TemplateDamage(WithHeaderInFront(head, once)), std::nullopt) << name.toStdString();
        // as written with LF only
        EXPECT_EQ(TemplateDamage(QString(tpl).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))), std::nullopt)
            << name.toStdString();
    }
    // the enciphered files the stand-in serves from its catalogue pages
    const QDir served(kStandIn + QStringLiteral("/demo-pages/shop"));
    const QStringList files = served.entryList({QStringLiteral("*.gif")}, QDir::Files);
    // Three served files are required, so a missing folder fails instead of passing with nothing
    // checked.
    ASSERT_EQ(files.size(), 3);
    for (const QString &file : files) {
        const QByteArray bytes = testsupport::readBytes(served.filePath(file));
        // Served files must have an even byte count; the changed-bytes test takes any odd-length
        // copy as detected without reading it.
        EXPECT_EQ(bytes.size() % 2, 0) << file.toStdString();
        // Each served file is deciphered with the file key and must read whole.
        EXPECT_EQ(TemplateDamage(core::DecodeBytes(bytes, gstrFileKey)), std::nullopt) << file.toStdString();
    }
}

TEST_F(TemplateCheck, EveryCutThatLosesTextIsSeen)
{
    // Cut after every character (every third in the longer demo templates): a cut that loses
    // anything but the closing line breaks leaves a part without its end. A cut exactly between
    // two parts drops whole parts; it is seen when a dropped part is a counted module (the
    // cases of ChangedBytesOverMarkersAndTerminatorsAreSeen and BrokenShapesAreSeen).
    for (const auto &[name, tpl] : allTemplates()) {
        std::set<qsizetype> between; // the cut points between two parts
        // Matches a section end, the blanks after it (group 1) and a section start whose star is
        // not doubled, so instance starts {** are left out. Every position from the first blank up
        // to the start marker is a clean cut. For example, "{/A}\r\n{*B}" gives three positions:
        // before CR, before LF and before the brace.
        auto parts = QRegularExpression(QStringLiteral("\\{/[^{}]*\\}(\\s*)\\{\\*(?!\\*)")).globalMatch(tpl);
        while (parts.hasNext()) {
            const QRegularExpressionMatch m = parts.next();
            for (qsizetype q = m.capturedStart(1); q <= m.capturedEnd(1); ++q)
                between.insert(q);
        }
        // More than five points are required, so the regex is known to match the format before
        // cuts are skipped on its word.
        ASSERT_GT(between.size(), 5u);
        // Templates over 8000 characters are cut at every third position to bound the run time.
        const qsizetype step = tpl.size() > 8000 ? 3 : 1;
        qsizetype unseen = 0;
        QString first;
        // p starts at 1, so an empty text is never checked.
        for (qsizetype p = 1; p < tpl.size(); p += step) {
            // Skips cuts that lose only trailing whitespace and cuts that fall exactly between two
            // parts.
            if (tpl.mid(p).trimmed().isEmpty() || between.count(p))
                continue;
            // Counts the cuts the check misses, keeping 40 characters around the first one for the
            // message.
            if (!TemplateDamage(tpl.left(p)) && ++unseen == 1)
                first = tpl.mid(p - 20, 40);
        }
        EXPECT_EQ(unseen, 0) << name.toStdString() << " first near " << show(first);
    }
}

TEST_F(TemplateCheck, ChangedBytesOverMarkersAndTerminatorsAreSeen)
{
    // Each entry names a template, a record section and a counted section, from which
    // damagedCopies derives the damaged copies.
    const struct {
        QString tpl, record, counted;
    } templates[] = {
        {wsfixtures::shopHome(), QStringLiteral("HTML_Sign_Set"), QStringLiteral("HTML_Goods_Set")},
        {wsfixtures::itemDetail(), QStringLiteral("HTML_GoodsPic_Set"), QStringLiteral("HTML_Similar_Goods")},
        {demoSources()[1].second, QStringLiteral("HTML_Sign_Set"), QStringLiteral("HTML_Goods_Set")},
    };
    for (const auto &t : templates) {
        // The source must read whole first, so that any damage found in a copy comes from the
        // change.
        ASSERT_EQ(TemplateDamage(t.tpl), std::nullopt);
        for (const wsfixtures::DamagedCopy &copy : wsfixtures::damagedCopies(t.tpl, t.record, t.counted)) {
            const QString text = core::DecodeBytes(copy.bytes, gstrFileKey);
            // An odd-length copy counts as detected; any other must decipher to text that is
            // reported as damaged, and copy.what names the change for the message.
            EXPECT_TRUE(copy.bytes.size() % 2 != 0 || TemplateDamage(text)) << t.record.toStdString() << ": " << copy.what;
        }
    }
}

TEST_F(TemplateCheck, ShapesTheFormatAllowsReadWhole)
{
    const QString tpl = wsfixtures::shopHome();
    // The header block with its markers; body is the template without it, and sign the whole sign
    // section, so the cases can move or drop them.
    const QString head = kHeadStart + core::GetMidText(tpl, kHeadStart, kHeadEnd) + kHeadEnd;
    const QString body = QString(tpl).remove(head);
    const QString sign = SectionStart(QStringLiteral("HTML_Sign_Set")) + SectionText(tpl, QStringLiteral("HTML_Sign_Set")) +
                         SectionEnd(QStringLiteral("HTML_Sign_Set"));
    // Each text departs from the fixture in one way the format allows, such as a counted sign
    // without its section or an extra instance that has a terminator, and each must read whole.
    const struct {
        const char *what;
        QString text;
    } cases[] = {
        {"no line breaks between the parts", QString(tpl).replace(QStringLiteral("}\r\n{"), QStringLiteral("}{"))},
        {"spaces, tabs and blank lines between the parts",
         QString(tpl).replace(QStringLiteral("{/HTML_Code/}\r\n"), QStringLiteral("{/HTML_Code/} \t\r\n\r\n\n"))},
        {"the header block last", body + QStringLiteral("\r\n") + head},
        {"a byte-order mark in front", QChar(0xFEFF) + tpl},
        {"two byte-order marks in front", QString(2, QChar(0xFEFF)) + tpl},
        {"three byte-order marks in front", QString(3, QChar(0xFEFF)) + tpl},
        {"a 17th field in the sign record", QString(tpl).replace(QStringLiteral("</F>\r\n{/HTML_Sign_Set}"),
                                                                 QStringLiteral("</F>\r\nmore</F>\r\n{/HTML_Sign_Set}"))},
        {"text after the last terminator of a record",
         QString(tpl).replace(QStringLiteral("</F>\r\n{/HTML_Bgsound}"), QStringLiteral("</F>tail\r\n{/HTML_Bgsound}"))},
        {"an empty section", replaced(tpl, QStringLiteral("{*HTML_Background}"), QStringLiteral("{/HTML_Background}"),
                                      QStringLiteral("{*HTML_Background}{/HTML_Background}"))},
        {"no sign section with a sign counted", QString(tpl).remove(sign)},
        {"a short sign record with no sign counted",
         withCounts(QStringLiteral("2{,}0{,}0{,}0{,}2{,}2{,}0{,}1{,}3{,}0{,}2{,}0{,}2{,}2{,}2{,}2{,}1{,}0{,}1{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}"))
             .replace(sign, QStringLiteral("{*HTML_Sign_Set}a</F>b</F>{/HTML_Sign_Set}"))},
        {"a count list shorter than the kinds", withCounts(QStringLiteral("2{,}1{,}0{,}"))},
        {"counts that are not numbers", withCounts(QStringLiteral("x{,}1{,}{,}{,}two{,}"))},
        {"sections of kinds the page never builds, and of an unknown name",
         tpl + QStringLiteral("\r\n{*HTML_Logo_Set}\r\n{**Logo_0}0{,}1{,}2{,}</F>{//Logo_0}\r\n{/HTML_Logo_Set}"
                              "{*HTML_MENU}{**MENU_0}a</F>{//MENU_0}{/HTML_MENU}"
                              "{*Template_PicURL_Set}anything{/Template_PicURL_Set}{*Own}x y{/Own}\r\n")},
        {"counted item-detail areas without their sections (their copy buttons are not placed)",
         replaced(wsfixtures::itemDetail(), QStringLiteral("{*BBMB_TopArea_Set}"), QStringLiteral("{/BBMB_GMXZArea_Set}"), QString())},
        {"an instance section with an uncounted extra instance",
         QString(tpl).replace(QStringLiteral("{/HTML_IM_Set}"), QStringLiteral("{**IM_7}0{,}</F>{//IM_7}{/HTML_IM_Set}"))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TemplateDamage(c.text), std::nullopt) << c.what;
}

TEST_F(TemplateCheck, BrokenShapesAreSeen)
{
    const QString tpl = wsfixtures::shopHome();
    // The sign record as it stands, kept so that the 15-field copy can replace it below.
    const QString signRecord = SectionText(tpl, QStringLiteral("HTML_Sign_Set"));
    QString fifteen = signRecord;
    fifteen.chop(QStringLiteral("</F>\r\n").size()); // the last field's terminator gone: 15 fields
    // Each text breaks one rule: stray text or a byte-order mark between parts, an unmatched
    // marker, a record or instance without a terminator, too few sign fields, or a counted
    // instance or section missing or empty.
    const struct {
        const char *what;
        QString text;
    } cases[] = {
        {"text between two parts", QString(tpl).replace(QStringLiteral("{/HTML_Code/}\r\n"), QStringLiteral("{/HTML_Code/}\r\nx"))},
        {"a byte-order mark between two parts",
         QString(tpl).replace(QStringLiteral("{/HTML_Code/}\r\n"), QStringLiteral("{/HTML_Code/}\r\n") + QChar(0xFEFF))},
        {"a byte-order mark after a line break in front", QStringLiteral("\r\n") + QChar(0xFEFF) + tpl},
        {"a section without its end", QString(tpl).remove(QStringLiteral("{/HTML_Bgsound}"))},
        {"a section end without its start", QString(tpl).remove(QStringLiteral("{*HTML_Bgsound}"))},
        {"the page code without its end", QString(tpl).remove(kCodeEnd)},
        {"an older header block without its end", QString(tpl).replace(kHeadEnd, kHeadEnd + kHeadStart + QStringLiteral("0{,}</F>"))},
        {"an older header block that does not parse", kHeadStart + QStringLiteral("junk") + kHeadEnd + tpl},
        {"a broken start marker", QString(tpl).replace(QStringLiteral("{*HTML_Bgsound}"), QStringLiteral("{*HTML_B{gsound}"))},
        {"an instance block without its end", QString(tpl).remove(QStringLiteral("{//IM_1}"))},
        {"text between instance blocks", QString(tpl).replace(QStringLiteral("{//IM_0}"), QStringLiteral("{//IM_0}x"))},
        {"an uncounted instance without a terminator",
         QString(tpl).replace(QStringLiteral("{/HTML_IM_Set}"), QStringLiteral("{**IM_7}0{,}{//IM_7}{/HTML_IM_Set}"))},
        {"a record without a terminator", QString(tpl).replace(QStringLiteral("1{,}http://img.kestrune.example/mb/music.mp3{,}3{,}</F>"),
                                                              QStringLiteral("1{,}http://img.kestrune.example/mb/music.mp3{,}3{,}"))},
        {"a sign record of 15 fields", QString(tpl).replace(signRecord, fifteen)},
        {"a counted instance missing", replaced(tpl, QStringLiteral("{**Goods_2}"), QStringLiteral("{//Goods_2}"), QString())},
        {"a counted instance with an empty record",
         replaced(tpl, QStringLiteral("{**Text_1}"), QStringLiteral("{//Text_1}"), QStringLiteral("{**Text_1}\r\n{//Text_1}"))},
        {"a counted section missing", replaced(tpl, QStringLiteral("{*HTML_ScrollPic_Set}"), QStringLiteral("{/HTML_ScrollPic_Set}"), QString())},
    };
    for (const auto &c : cases)
        EXPECT_NE(TemplateDamage(c.text), std::nullopt) << c.what;

    // The item-detail modules are counted as well.
    const QString item = wsfixtures::itemDetail();
    // Removing any of these three sections, markers included, must be reported as damage.
    for (const char *section : {"HTML_GoodsPic_Set", "HTML_GoodsText_Set", "HTML_Similar_Goods"})
        EXPECT_NE(TemplateDamage(replaced(item, SectionStart(QLatin1String(section)), SectionEnd(QLatin1String(section)), QString())),
                  std::nullopt)
            << section;
}

namespace {

class TemplateCheckBuildTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        // Before each build, sets the user name and user path, creates the user temp folder and
        // sizes gstrUserInfo with ReDim(0, 30).
        AppTest::SetUp();
        gUserName = QStringLiteral("demo");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        gstrUserInfo.ReDim(0, 30);
    }
    // Builds the page of a template as the loader has it built; false when the build fails.
    bool builds(const QString &tpl)
    {
        WorkspaceModel model;
        // Fills the model from the template's header: the header rows, the count list from
        // lineCounts, and labAboutMe from the itemKind entry of the version line.
        model.mstrHead = ParseHeader(core::GetMidText(tpl, kHeadStart, kHeadEnd));
        model.mintModuleCount = SplitList(model.mstrHead(0, lineCounts));
        model.labels.labAboutMe = SplitList(model.mstrHead(0, lineVersion))(itemKind);
        PageState page;
        BuildResult result;
        // Only a platform::VbError counts as a failed build; any other exception still ends the
        // test.
        try {
            BuildPage(tpl, model, page, result);
        } catch (const platform::VbError &) {
            return false;
        }
        return true;
    }
};

// The first `fields` fields of a record, each with its terminator.
QString firstFields(const QString &record, qsizetype fields)
{
    // end moves past each successive </F> (four characters). For fields = 2 on "a</F>b</F>c</F>"
    // it reaches 10 and the result is "a</F>b</F>"; fields = 0 gives an empty text.
    qsizetype end = 0;
    for (qsizetype k = 0; k < fields; ++k)
        end = record.indexOf(QStringLiteral("</F>"), end) + 4;
    return record.left(end);
}

// The template with every record of a section (of every instance, for an instance kind) cut to
// its first `fields` fields.
QString withFields(const QString &tpl, const QString &section, const QString &kind, qsizetype fields)
{
    const QString text = SectionText(tpl, section);
    QString cut = text;
    // A plain section has one record to cut; for an instance kind each instance record is cut
    // between its own markers.
    if (kind.isEmpty()) {
        cut = firstFields(text, fields);
    } else {
        // Each instance is found again by its full start, record and end text, so only that
        // instance's record is replaced.
        for (const auto &[i, record] : InstanceRecords(text, kind, 100))
            cut.replace(InstanceStart(kind, i) + record + InstanceEnd(kind, i),
                        InstanceStart(kind, i) + firstFields(record, fields) + InstanceEnd(kind, i));
    }
    // The section is replaced whole, markers included, so the same text elsewhere in the template
    // is left alone.
    return QString(tpl).replace(SectionStart(section) + text + SectionEnd(section), SectionStart(section) + cut + SectionEnd(section));
}

} // namespace

// A record holding the fields its generator reads builds and reads whole; with one field fewer
// (a terminator lost) the page cannot be built, and the check says so before the load.
TEST_F(TemplateCheckBuildTest, RecordsNeedTheFieldsTheirGeneratorReads)
{
    // Each case gives the field count that the section's generator reads, per the comment above;
    // for instance kinds every instance is cut.
    const QString home = wsfixtures::shopHome(), item = wsfixtures::itemDetail();
    const struct {
        const QString &tpl;
        const char *section, *kind;
        qsizetype fields;
    } cases[] = {
        {home, "HTML_LB_Pic", "LB_Pic", 10},          {home, "HTML_ScrollPic_Set", "ScrollPic", 4},
        {home, "HTML_Goods_Set", "Goods", 10},        {home, "HTML_IM_Set", "IM", 5},
        {home, "HTML_Text_Set", "Text", 5},           {home, "Custom_Right_Area_Set", "Custom_Right", 1},
        {home, "Custom_WP_Area_Set", "Custom_WP", 1}, {home, "HTML_ShopHomeURL_Set", "", 2},
        {home, "HTML_CreditURL_Set", "", 2},          {home, "HTML_Favorites_Set", "", 2},
        {home, "HTML_Background", "", 2},             {item, "HTML_GoodsPic_Set", "", 5},
        {item, "HTML_GoodsText_Set", "", 5},          {item, "HTML_BuyNote_Set", "", 5},
        {item, "HTML_Collocation_Goods", "", 10},     {item, "HTML_Similar_Goods", "", 9},
    };
    // Both fixtures must build uncut, otherwise a failing cut would prove nothing.
    ASSERT_TRUE(builds(home));
    ASSERT_TRUE(builds(item));
    for (const auto &c : cases) {
        const QString section = QLatin1String(c.section), kind = QLatin1String(c.kind);
        const QString enough = withFields(c.tpl, section, kind, c.fields);
        // Cutting to one field fewer must change the text; if it did not, the record already had
        // fewer fields and the pair would test nothing.
        ASSERT_NE(enough, withFields(c.tpl, section, kind, c.fields - 1)) << c.section;
        // The check and the builder must agree: the record with enough fields reads whole and
        // builds, while the one with a field fewer is reported and fails to build.
        EXPECT_EQ(TemplateDamage(enough), std::nullopt) << c.section;
        EXPECT_TRUE(builds(enough)) << c.section;
        const QString fewer = withFields(c.tpl, section, kind, c.fields - 1);
        EXPECT_NE(TemplateDamage(fewer), std::nullopt) << c.section;
        EXPECT_FALSE(builds(fewer)) << c.section;
    }
}
