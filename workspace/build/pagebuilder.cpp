/*
 * Builds a template page in one pass. It clears every position table, reads the canvas size from
 * the header, then runs the generators, which rewrite page.mstrPageCode and fill the position
 * tables. The display code is copied to mstrTBPageCode just before the carousel is built. Own-site
 * addresses are then set in both variants, and the page file is written without the wrapper
 * markers. PreviewPageFile runs a view build by setting labViewFlag to "1" around BuildPage and
 * resets it to "0" afterwards, also on failure.
 */
#include "workspace/build/pagebuilder.h"
#include "workspace/commands/codeexport.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/vb.h"
#include "platform/services.h"
#include "workspace/build/pagefile.h"
#include "workspace/generators/generatorbase.h"
#include "workspace/generators/itemdetail.h"
#include "workspace/generators/modules.h"
#include "workspace/generators/pictures.h"
#include "workspace/template/templatetext.h"

#include <QRegularExpression>

namespace workspace {

namespace {

// The count of kind n when it is a number above 0, else 0. Reading past the list fails.
qint64 counted(const StrArray &counts, int n)
{
    const auto c = CountOf(counts, n);
    // A missing or non-positive count becomes 0.
    return c && *c > 0 ? *c : 0;
}

// Rows of a kind's position table: 0 .. count, or, when an instance below count has no block,
// 0 .. that instance (the build stops there), so a huge count costs no memory.
qint64 tableRows(const QString &section, const QString &kind, qint64 count)
{
    qint64 expected = 0;
    // Counts the unbroken run 0, 1, 2, ... of instance numbers. With instances 0, 1 and 3 and a
    // count of 5, expected stops at 2, so 2 rows are made.
    for (qint64 i : InstanceNumbers(section, kind, count)) {
        if (i != expected)
            break;
        ++expected;
    }
    return std::min(count, expected);
}

template <class Gen>
void buildInstances(const QString &tpl, const StrArray &counts, int index, const QString &section, const QString &kind,
                    StrArray &table, Gen &&gen, PageState *batched = nullptr, const QString &region = QString())
{
    const qint64 n = counted(counts, index);
    // A kind with no positive count leaves its table as BuildPage cleared it.
    if (n <= 0)
        return;
    const QString text = SectionText(tpl, section);
    table = NewPositionTable(tableRows(text, kind, n));
    // Each generator gets its own block as the section, so finding its record costs the
    // record's length; an instance without a readable block gets the whole section and fails
    // there as it would.
    const std::map<qint64, QString> records = InstanceRecords(text, kind, n);
    // The kind's region replacements are collected and applied in one pass, also when a
    // generator fails (what was built before the failure stays).
    std::optional<RegionBatch> batch;
    if (batched && !region.isEmpty()) {
        batch.emplace(batched->mstrPageCode, region);
        batched->batch = &*batch;
    }
    // The batch pointer is cleared before the replacements are applied, so it never points at the
    // local optional once this function returns.
    const auto close = [&] {
        if (batch) {
            batched->batch = nullptr;
            batched->mstrPageCode = batch->apply(batched->mstrPageCode);
        }
    };
    try {
        for (qint64 i = 0; i < n; ++i) {
            const auto it = records.find(i);
            // With no record, the generator gets the whole section.
            if (it == records.end())
                gen(text, i);
            else
                gen(InstanceStart(kind, i) + it->second + InstanceEnd(kind, i), i);
        }
    } catch (...) {
        // Replacements are applied even on failure, then the error is passed on unchanged.
        close();
        throw;
    }
    close();
}

} // namespace

QString PageFileText(const QString &pageCode, const StrArray &counts)
{
    QString text = pageCode;
    for (const char *m : {"<!--Bottom-Star-->", "<!--Bottom-End-->", "<!--GoodsTemplate_Code_Star-->",
                          "<!--GoodsTemplate_Code_End-->", "<!--Collocation_Code_Star-->", "<!--Collocation_Code_End-->",
                          "<!--Similar_Code_Star-->", "<!--Similar_Code_End-->", "<!--Bgsound_Star-->", "<!--Bgsound_End-->"})
        text = vb::Replace(text, QString::fromLatin1(m), QString());
    return UnwrapCustomAreas(text, counts);
}

QString OwnSiteAddresses(const QString &text, const QString &label, const QString &domain)
{
    if (label.isEmpty())
        return text;
    return vb::Replace(text, QStringLiteral("www.*") + domain, QStringLiteral("www.") + label + domain);
}

void BuildPage(const QString &tpl, WorkspaceModel &model, PageState &page, BuildResult &result)
{
    WorkspaceLabels &labels = model.labels;
    // A view build ("1") writes view.html and has display set to false.
    const bool view = labels.labViewFlag == QStringLiteral("1");
    result = BuildResult();
    result.display = !view;

    // Every position table starts empty: a kind's buttons come only from this build.
    for (StrArray *t : {&page.mstrSignButPos, &page.mstrShopHomeButPos, &page.mstrCreditButPos, &page.mstrFavoritesButPos,
                        &page.mstrCustomRightButPos, &page.mstrCustomLeftButPos, &page.mstrCustomW950ButPos,
                        &page.mstrCustomWPButPos, &page.mstrTextButPos, &page.mstrIMButPos, &page.mstrScrollPicButPos,
                        &page.mstrGoodsButPos, &page.mstrCarouselButPos})
        t->Erase();

    // A size that is not numeric leaves width or height unset.
    const StrArray size = SplitList(model.mstrHead(0, lineSize));
    if (vb::IsNumeric(size(0)))
        result.width = vb::CLngLong(vb::CDbl(size(0)));
    if (vb::IsNumeric(size(1)))
        result.height = vb::CLngLong(vb::CDbl(size(1)));

    page.mstrPageCode = PageCode(tpl);
    const StrArray &counts = model.mintModuleCount;
    GeneratorContext ctx;
    ctx.siteLabel = gstrUserInfo.value(0, 12);
    ctx.domain = gstrDomain;
    ctx.labSignFlag = &labels.labSignFlag;
    ctx.labAboutMe = labels.labAboutMe;
    ctx.labViewFlag = labels.labViewFlag;
    ctx.tempDir = core::paths::userTempDir(gstrUserPath);
    ctx.labDPBB = &labels.labDPBB;
    ctx.labXGBB = &labels.labXGBB;

    const QString background = SectionText(tpl, QStringLiteral("HTML_Background"));
    if (!background.isEmpty())
        BuildBackgroundCode(page, background);
    const QString music = SectionText(tpl, QStringLiteral("HTML_Bgsound"));
    if (!music.isEmpty())
        BuildBgsoundCode(page, music);

    // The sign is built only with a positive count and a non-empty section, in a one-row table.
    if (counted(counts, kindSign) > 0) {
        const QString sign = SectionText(tpl, QStringLiteral("HTML_Sign_Set"));
        if (!sign.isEmpty()) {
            page.mstrSignButPos = NewPositionTable(1);
            BuildSignCode(page, sign, ctx);
        }
    }
    const struct {
        const char *section;
        StrArray *table;
        void (*gen)(PageState &, const QString &);
    } links[] = {
        {"HTML_ShopHomeURL_Set", &page.mstrShopHomeButPos, BuildShopHomeURLCode},
        {"HTML_CreditURL_Set", &page.mstrCreditButPos, BuildCreditURLCode},
        {"HTML_Favorites_Set", &page.mstrFavoritesButPos, BuildFavoritesURLCode},
    };
    // Links have no count: a non-empty section is enough to build them.
    for (const auto &link : links) {
        const QString section = SectionText(tpl, QString::fromLatin1(link.section));
        if (section.isEmpty())
            continue;
        *link.table = NewPositionTable(1);
        link.gen(page, section);
    }

    const struct {
        int index;
        const char *section, *kind, *region;
        StrArray *table;
        void (*gen)(PageState &, const QString &, qint64);
    } instances[] = {
        {kindCustomRight, "Custom_Right_Area_Set", "Custom_Right", "", &page.mstrCustomRightButPos, BuildCustomRightCode},
        {kindCustomLeft, "Custom_Left_Area_Set", "Custom_Left", "", &page.mstrCustomLeftButPos, BuildCustomLeftCode},
        {kindCustomW950, "Custom_W950_Area_Set", "Custom_W950", "", &page.mstrCustomW950ButPos, BuildCustomW950Code},
        {kindCustomWP, "Custom_WP_Area_Set", "Custom_WP", "", &page.mstrCustomWPButPos, BuildCustomWPCode},
        {kindText, "HTML_Text_Set", "Text", "Txt_Code", &page.mstrTextButPos, BuildTextCode},
        {kindIM, "HTML_IM_Set", "IM", "IM_Code", &page.mstrIMButPos, BuildIMCode},
        {kindScrollPic, "HTML_ScrollPic_Set", "ScrollPic", "ScrollPic_Code", &page.mstrScrollPicButPos, BuildScrollPicCode},
        {kindGoods, "HTML_Goods_Set", "Goods", "Goods_Code", &page.mstrGoodsButPos, BuildGoodsCode},
    };
    // The custom areas have an empty region, so their generators run without a batch.
    for (const auto &k : instances) {
        buildInstances(
            tpl, counts, k.index, QString::fromLatin1(k.section), QString::fromLatin1(k.kind), *k.table,
            [&](const QString &section, qint64 i) { k.gen(page, section, i); }, &page, QString::fromLatin1(k.region));
    }

    // The item-detail modules have one section each: a count above 0 builds it once (a
    // second call would do the same again).
    const struct {
        int index;
        const char *section;
        void (*gen)(PageState &, const QString &, const GeneratorContext &);
    } items[] = {
        {kindGoodsPic, "HTML_GoodsPic_Set", BuildGoodsPicCode},       {kindGoodsText, "HTML_GoodsText_Set", BuildGoodsTextCode},
        {kindBuyNote, "HTML_BuyNote_Set", BuildBuyNoteCode},          {kindCollocation, "HTML_Collocation_Goods", BuildCollocationCode},
        {kindSimilar, "HTML_Similar_Goods", BuildSimilarCode},
    };
    for (const auto &k : items) {
        if (counted(counts, k.index) > 0)
            k.gen(page, SectionText(tpl, QString::fromLatin1(k.section)), ctx);
    }
    const struct {
        int index;
        const char *section;
        void (*place)(PageState &, const QString &);
    } areas[] = {
        {kindTopArea, "BBMB_TopArea_Set", PlaceCopyTopCodeButton},
        {kindPicXQArea, "BBMB_PicXQArea_Set", PlaceCopyPicXQCodeButton},
        {kindGMXZArea, "BBMB_GMXZArea_Set", PlaceCopyGMXZCodeButton},
    };
    for (const auto &a : areas) {
        // The count must be exactly "1"; "2" or " 1" places no button.
        if (counts(a.index) == QStringLiteral("1"))
            a.place(page, SectionText(tpl, QString::fromLatin1(a.section)));
    }

    // The snapshot comes before the carousel, so every earlier generator's output is in both
    // variants.
    page.mstrTBPageCode = page.mstrPageCode;
    buildInstances(tpl, counts, kindCarousel, QStringLiteral("HTML_LB_Pic"), QStringLiteral("LB_Pic"), page.mstrCarouselButPos,
                   [&](const QString &section, qint64 i) { BuildCarouselCode(page, section, i); });

    // The user's own site replaces the placeholder address in the variants and the page file.
    page.mstrPageCode = OwnSiteAddresses(page.mstrPageCode, ctx.siteLabel, ctx.domain);
    page.mstrTBPageCode = OwnSiteAddresses(page.mstrTBPageCode, ctx.siteLabel, ctx.domain);
    result.pageText = PageFileText(page.mstrPageCode, counts);

    // A view build writes view.html, leaving the display build's temp.html untouched.
    result.pageFile = core::paths::join(ctx.tempDir, view ? QStringLiteral("view.html") : QStringLiteral("temp.html"));
    page.mstrPageFile = result.pageFile;
    WriteHtmlPage(result.pageFile, result.pageText, true);
}

QString NoTemplateToPreviewMessage() { return QStringLiteral("请您先从“模板库”或“打开模板”功能中调出网站模板后再进行预览的操作。"); }

std::optional<QString> PreviewPageFile(WorkspaceModel &model, PageState &page)
{
    // An empty page file means no page has been built yet.
    if (page.mstrPageFile.isEmpty()) {
        platform::MsgBox(NoTemplateToPreviewMessage(), platform::vbExclamation, QStringLiteral("提示"));
        return std::nullopt;
    }
    if (model.labels.labAboutMe == QStringLiteral("2")) {
        model.labels.labViewFlag = QStringLiteral("1");
        BuildResult result;
        // The view build's result is not used; only its page file matters. The flag goes back to
        // "0" before the error is passed on.
        try {
            BuildPage(model.mstrTemplate, model, page, result);
        } catch (...) {
            model.labels.labViewFlag = QStringLiteral("0");
            throw;
        }
        model.labels.labViewFlag = QStringLiteral("0");
    }
    // After a view build this is view.html; otherwise it is the file of the last build.
    return page.mstrPageFile;
}

} // namespace workspace
