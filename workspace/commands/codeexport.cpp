/*
 * Finds the marked regions of a built page that the copy commands export, and strips their
 * markers. itemRegion and customRegion build a region's start and end markers, and CutRegion takes
 * the text between them. WholeTemplateCode and ShopEditionAreaCode chain that cut with
 * UnwrapCustomAreas and RemoveWrapperMarkers. PlanChooser and AreaButtonCommand read the same page
 * kind and count flags, so the buttons the chooser shows line up with the command each button
 * runs.
 */
#include "workspace/commands/codeexport.h"

#include "core/vb.h"
#include "workspace/template/templatetext.h"

#include <QRegularExpression>

namespace workspace {

namespace {

// customRegion appends the instance number and the _Star-->/_End--> suffix to this prefix, and so
// does the pattern in UnwrapCustomAreas.
QString prefix(CustomKind kind)
{
    switch (kind) {
    case CustomKind::Right: return QStringLiteral("<!--Custom_Right_Code");
    case CustomKind::Left: return QStringLiteral("<!--Custom_Left_Code");
    case CustomKind::W950: return QStringLiteral("<!--Custom_W950_Code");
    case CustomKind::WP: return QStringLiteral("<!--Custom_WP_Code");
    }
    return QString();
}

// Gives the raw text of the entry, or "" past the upper bound; callers compare it as text, so only
// the exact string matters.
QString entry(const StrArray &counts, int index) { return index <= counts.UBound(1) ? counts(index) : QString(); }

// The whole-number value of a count entry; an entry that is missing or not a number counts as 0.
qint64 countOf(const StrArray &counts, int index)
{
    if (counts.dims() != 1 || index > counts.UBound(1))
        return 0;
    const std::optional<qint64> n = CountOf(counts, index);
    return n && *n > 0 ? *n : 0;
}

// Only the exact text "1" counts; "01" or " 1" does not.
bool isOne(const StrArray &counts, int index) { return entry(counts, index) == QStringLiteral("1"); }

} // namespace

Region itemRegion(ItemArea area)
{
    switch (area) {
    case ItemArea::Top: return {QStringLiteral("<!--BBMB_Top_Code_Star-->"), QStringLiteral("<!--BBMB_Top_Code_End-->")};
    case ItemArea::PicXQ:
        return {QStringLiteral("<!--BBMB_PicXQ_Code_Star-->"), QStringLiteral("<!--BBMB_PicXQ_Code_End-->")};
    case ItemArea::GMXZ: return {QStringLiteral("<!--BBMB_GMXZ_Code_Star-->"), QStringLiteral("<!--BBMB_GMXZ_Code_End-->")};
    case ItemArea::Whole:
        return {QStringLiteral("<!--GoodsTemplate_Code_Star-->"), QStringLiteral("<!--GoodsTemplate_Code_End-->")};
    }
    return {};
}

Region customRegion(CustomKind kind, qsizetype instance)
{
    // For example, WP instance 2 gives "<!--Custom_WP_Code2_Star-->" and
    // "<!--Custom_WP_Code2_End-->".
    const QString p = prefix(kind) + QString::number(instance);
    return {p + QStringLiteral("_Star-->"), p + QStringLiteral("_End-->")};
}

std::optional<QString> CutRegion(const QString &code, const Region &region)
{
    const qsizetype s = code.indexOf(region.start);
    if (s < 0)
        return std::nullopt;
    const qsizetype from = s + region.start.size();
    // The end marker is searched for only after the start marker, so an end marker earlier in the
    // page is ignored; touching markers give "" rather than nothing.
    const qsizetype e = code.indexOf(region.end, from);
    if (e < 0)
        return std::nullopt;
    return code.mid(from, e - from);
}

QString RemoveWrapperMarkers(QString text)
{
    for (const char *m : {"<!--Bottom-Star-->", "<!--Bottom-End-->", "<!--Collocation_Code_Star-->",
                          "<!--Collocation_Code_End-->", "<!--Similar_Code_Star-->", "<!--Similar_Code_End-->",
                          "<!--Bgsound_Star-->", "<!--Bgsound_End-->"})
        text = vb::Replace(text, QString::fromLatin1(m), QString());
    return text;
}

QString UnwrapCustomAreas(QString text, const StrArray &counts)
{
    // Count entries 12 to 15 hold the instance counts of the four kinds, and each kind is
    // processed on the text the previous kind left.
    const std::pair<CustomKind, int> kinds[] = {
        {CustomKind::Right, 12}, {CustomKind::Left, 13}, {CustomKind::W950, 14}, {CustomKind::WP, 15}};
    for (const auto &[kind, index] : kinds) {
        const qint64 n = countOf(counts, index);
        if (n <= 0)
            continue;
        // The markers of instances 0 to n - 1, found in one pass.
        const QRegularExpression marker(QRegularExpression::escape(prefix(kind)) +
                                        QStringLiteral("(0|[1-9][0-9]{0,17})_(Star|End)-->"));
        QString out;
        qsizetype copied = 0;
        auto it = marker.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // Markers of instances n and above stay in the text: with n = 2, the Code0 and Code1
            // markers go and the Code2 markers remain.
            if (m.captured(1).toLongLong() >= n)
                continue;
            // The text between the previous removed marker and this one is copied, so only the
            // marker itself is dropped.
            out += QStringView(text).mid(copied, m.capturedStart() - copied);
            copied = m.capturedEnd();
        }
        out += QStringView(text).mid(copied);
        text = out;
    }
    return text;
}

std::optional<QString> WholeTemplateCode(const QString &pageCode)
{
    const std::optional<QString> code = CutRegion(pageCode, itemRegion(ItemArea::Whole));
    if (!code)
        return std::nullopt;
    return RemoveWrapperMarkers(*code);
}

std::optional<QString> ShopEditionAreaCode(const QString &variant, qsizetype instance, const StrArray &counts)
{
    const std::optional<QString> code = CutRegion(variant, customRegion(CustomKind::WP, instance));
    if (!code)
        return std::nullopt;
    // Custom-area markers are unwrapped before the wrapper markers are removed, and both steps
    // work on the cut region only.
    return RemoveWrapperMarkers(UnwrapCustomAreas(*code, counts));
}

QString chooserNote(int areas)
{
    const QString n = QString::number(areas);
    return QStringLiteral("此模板分为") + n + QStringLiteral("个自定义区，需要在店铺装修时创建") + n +
           QStringLiteral("个相应的自定义区来放置代码。");
}

ChooserPlan PlanChooser(const QString &aboutMe, const StrArray &counts)
{
    ChooserPlan plan;
    plan.about = chooserNote(2);
    auto at = [](int left, int top) { return QPoint(left, top); };
    if (aboutMe == QStringLiteral("1")) {
        // With at most one shop-edition area there is nothing to choose, so the caller copies area
        // 0 straight away.
        if (countOf(counts, 15) <= 1) {
            plan.action = ChooserPlan::Action::CopyShopEditionArea0;
            return plan;
        }
        // The layout is picked by the raw count text, so only "2" and "3" get a diagram and
        // buttons.
        const QString e = entry(counts, 15);
        if (e == QStringLiteral("2")) {
            plan.diagram = 0;
            plan.buttons = {at(870, 2490), at(870, 4650), std::nullopt};
        } else if (e == QStringLiteral("3")) {
            plan.diagram = 1;
            plan.buttons = {at(870, 2100), at(870, 3555), at(870, 4995)};
            plan.about = chooserNote(3);
        }
        plan.outline = true;
        return plan;
    }
    if (aboutMe == QStringLiteral("2")) {
        // Entries 24 to 26 flag the Top, PicXQ and GMXZ areas. All three give the three-button
        // layout; the last two alone leave button 0 hidden.
        if (isOne(counts, 24) && isOne(counts, 25) && isOne(counts, 26)) {
            plan.diagram = 3;
            plan.buttons = {at(870, 1185), at(870, 2985), at(870, 4800)};
            plan.about = chooserNote(3);
        } else if (isOne(counts, 25) && isOne(counts, 26)) {
            plan.diagram = 2;
            plan.buttons = {std::nullopt, at(870, 2550), at(870, 4920)};
        } else {
            // Without both the PicXQ and GMXZ flags there is no area to offer, so the whole
            // template is copied.
            plan.action = ChooserPlan::Action::CopyWhole;
            return plan;
        }
        plan.allCode = true;
        return plan;
    }
    // A page kind the workspace does not know: the chooser opens empty.
    return plan;
}

AreaCommand AreaButtonCommand(const QString &aboutMe, const StrArray &counts, int index)
{
    if (aboutMe == QStringLiteral("1"))
        return AreaCommand::ShopEditionArea;
    // Kind 2 needs the PicXQ and GMXZ flags, which matches the cases in which PlanChooser shows
    // area buttons at all.
    if (aboutMe != QStringLiteral("2") || !isOne(counts, 25) || !isOne(counts, 26))
        return AreaCommand::None;
    const bool top = isOne(counts, 24);
    switch (index) {
    // Button 0 is shown only in the three-area layout, so without the Top flag it maps to no
    // command.
    case 0: return top ? AreaCommand::Top : AreaCommand::None;
    case 1: return AreaCommand::PicXQ;
    case 2: return AreaCommand::GMXZ;
    }
    return AreaCommand::None;
}

namespace {
QString pasteLine()
{
    // The two CR characters leave a blank line between the message and the paste instructions.
    return QString(2, QChar(13)) + QStringLiteral("然后单击鼠标右键选择“粘贴”，或者按Ctrl+V键粘贴代码。");
}
} // namespace

QString copiedMessageA()
{
    return QStringLiteral("模板代码成功复制到剪贴板中，请在淘宝(拍拍、京东等)的相关代码编辑处") + pasteLine();
}

QString copiedMessageB()
{
    return QStringLiteral("模板代码成功复制到剪贴板中，请在网店(如：拍拍、京东等)的相关代码编辑处") + pasteLine();
}

QString areaMissingMessage() { return QStringLiteral("模板中没有找到此区域的代码。"); }

} // namespace workspace
