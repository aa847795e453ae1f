/*
 * Builds the scrolling-picture, carousel and goods-slot instances from their settings records.
 * Each generator reads its fields through readInstance, which also writes the edit-button row,
 * then assembles HTML and swaps it into the instance's marked region. Scroll pictures and goods go
 * through ReplaceInstanceRegion. The carousel finds its region in the display variant and replaces
 * that same text in both variants, so the marketplace variant must still hold the identical
 * region.
 */
#include "workspace/generators/pictures.h"

#include "core/recordtext.h"
#include "core/vb.h"
#include "workspace/generators/generatorbase.h"
#include "workspace/template/templatetext.h"

#include <vector>

namespace workspace {

namespace {

// A lone carriage return, used as the line break inside the carousel's slider and table code.
const QString kCr = QStringLiteral("\r");

// The record of instance i with fields 0 .. lastField read as lists (cleaned unless listed in
// raw), its field 0 written into row i of the table.
std::vector<StrArray> readInstance(const QString &section, const QString &kind, qint64 i, int lastField,
                                   StrArray &table, int rawField = -1)
{
    const SettingsRecord rec(InstanceText(section, kind, i));
    std::vector<StrArray> fields;
    for (int k = 0; k <= lastField; ++k)
        fields.push_back(rec.list(k, k != rawField));
    // The row is written only after every field up to lastField was read. Field 0 becomes the
    // position row, and ScrollPic also reads its sizes from it.
    WritePositionRow(table, i, fields[0]);
    return fields;
}

// Example: name "LBT_Code" and i 2 give "<!--LBT_Code2_Star-->" and "<!--LBT_Code2_End-->".
QString regionStart(const QString &name, qint64 i) { return QStringLiteral("<!--") + name + QString::number(i) + QStringLiteral("_Star-->"); }
QString regionEnd(const QString &name, qint64 i) { return QStringLiteral("<!--") + name + QString::number(i) + QStringLiteral("_End-->"); }

} // namespace

QString PictureElement(const QString &picture, const QString &link, const QString &alt, const QString &width,
                       const QString &height)
{
    const QString img = QStringLiteral("<img src=\"") + core::AttributeText(picture) + QStringLiteral("\" alt=\"") + core::AttributeText(alt) +
                        QStringLiteral("\" width=\"") + width + QStringLiteral("\" height=\"") + height +
                        QStringLiteral("\" border=\"0\" />");
    if (link.isEmpty())
        return img;
    return QStringLiteral("<a href=\"") + core::AttributeText(link) + QStringLiteral("\" target=\"_blank\">") + img + QStringLiteral("</a>");
}

void BuildScrollPicCode(PageState &page, const QString &section, qint64 i)
{
    // In field 0, items 3 and 4 are each picture's width and height, and items 5 and 6 are the
    // scrolling area's. Fields 1 to 3 are parallel lists of up to ten pictures, links and
    // alternative texts.
    const auto f = readInstance(section, QStringLiteral("ScrollPic"), i, 3, page.mstrScrollPicButPos);
    const QString w = f[0](3), h = f[0](4), sw = f[0](5), sh = f[0](6);
    QString pictures;
    // Empty picture slots are skipped, so filling slots 0 and 4 gives two pictures side by side.
    for (int k = 0; k <= 9; ++k) {
        if (!f[1](k).isEmpty())
            pictures += PictureElement(f[1](k), f[2](k), f[3](k), w, h);
    }
    QString code;
    // With no picture at all, the code stays empty and the region receives empty code.
    if (!pictures.isEmpty()) {
        code = QStringLiteral("<table width=\"") + sw +
               QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td height=\"") + sh + QStringLiteral("\">") +
               QStringLiteral("<marquee scrollamount=\"1\" behavior=\"alternate\" direction=\"left\" height=\"") + sh +
               QStringLiteral("\" width=\"") + sw + QStringLiteral("\">") + pictures + QStringLiteral("</marquee>") +
               QStringLiteral("</td></tr></table>");
    }
    ReplaceInstanceRegion(page, QStringLiteral("ScrollPic_Code"), i, code);
}

void BuildCarouselCode(PageState &page, const QString &section, qint64 i)
{
    // Field 1 holds the carousel's width and height. Fields 2, 3 and 4 are parallel lists of
    // pictures, links and alternative texts, ten slots each.
    const auto f = readInstance(section, QStringLiteral("LB_Pic"), i, 9, page.mstrCarouselButPos);
    const QString w = f[1](0), h = f[1](1);
    std::vector<int> present;
    // Only slots with a picture take part, in slot order; for example, slots 1, 4 and 7 filled
    // give present = {1, 4, 7}.
    for (int k = 0; k <= 9; ++k) {
        if (!f[2](k).isEmpty())
            present.push_back(k);
    }
    QString display, market;
    // A single picture gets no movement: both variants get the same plain picture. With none, both
    // stay empty.
    if (present.size() == 1) {
        const int k = present.front();
        display = market = PictureElement(f[2](k), f[3](k), f[4](k), w, h);
    } else if (present.size() >= 2) {
        QString items, pictures;
        for (int k : present) {
            items += QStringLiteral("<li><A style=\"WIDTH: ") + w + QStringLiteral("px; HEIGHT: ") + h + QStringLiteral("px\" href=\"") +
                     core::AttributeText(f[3](k)) + QStringLiteral("\" target=_blank><img src=\"") + core::AttributeText(f[2](k)) +
                     QStringLiteral("\" alt=\"") + core::AttributeText(f[4](k)) + QStringLiteral("\"></A></li>");
            pictures += PictureElement(f[2](k), f[3](k), f[4](k), w, h);
        }
        const QString slider =
            QStringLiteral("<DIV style=\"WIDTH: ") + w + QStringLiteral("px; HEIGHT: ") + h +
            QStringLiteral("px\" class=\"slider-promo J_Slider J_TWidget\" data-widget-config=\"{'effect':'fade','contentCls': "
                           "'lst-main', 'navCls': 'lst-trigger', 'activeTriggerCls': 'current'}\" data-widget-type=\"Slide\" "
                           "data-type=\"fade\">") +
            kCr + QStringLiteral("<ul class=lst-main>") + kCr + items + kCr + QStringLiteral("</ul></DIV>");
        market = QStringLiteral("<table width=\"") + w + QStringLiteral("\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">") + kCr +
                 QStringLiteral("<tr><td  align=\"left\" valign=\"top\" height=\"") + h + QStringLiteral("\">") + slider +
                 QStringLiteral("</td></tr>") + kCr + QStringLiteral("</table>");
        // The display variant shows the first present picture as the cell background, under a
        // marquee whose step size is the carousel width.
        display = QStringLiteral("<table width=\"") + w +
                  QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td height=\"") + h +
                  QStringLiteral("\" background=\"") + core::AttributeText(f[2](present.front())) +
                  QStringLiteral("\"><marquee scrollamount=\"") + w +
                  QStringLiteral("\" scrolldelay=\"1000\" behavior=\"alternate\" direction=\"left\" height=\"") + h +
                  QStringLiteral("\" width=\"") + w + QStringLiteral("\">") + pictures + QStringLiteral("</marquee></td></tr></table>");
    }
    // The region is looked up in the display variant only. The same text is then replaced in the
    // marketplace variant, which changes only if that variant holds an identical region.
    const QString region = core::GetOuterText(page.mstrPageCode, regionStart(QStringLiteral("LBT_Code"), i),
                                              regionEnd(QStringLiteral("LBT_Code"), i));
    // Without the region neither variant changes, but readInstance has already written the
    // position row.
    if (region.isEmpty())
        return;
    page.mstrPageCode = vb::Replace(page.mstrPageCode, region, display);
    page.mstrTBPageCode = vb::Replace(page.mstrTBPageCode, region, market);
}

void BuildGoodsCode(PageState &page, const QString &section, qint64 i)
{
    // Field 5 is read uncleaned because item 0 of it is the slot's HTML template.
    const auto f = readInstance(section, QStringLiteral("Goods"), i, 9, page.mstrGoodsButPos, 5);
    QString code = f[5](0);
    // Example: "12.00" goes in as "12.oo", while "12.50" is unchanged.
    const QString price = vb::Replace(f[1](1), QStringLiteral(".00"), QStringLiteral(".oo"));
    code = vb::Replace(code, QStringLiteral("<!--Picture-->"), core::AttributeText(f[2](0)));
    code = vb::Replace(code, QStringLiteral("<!--Name-->"), f[1](0));
    code = vb::Replace(code, QStringLiteral("<!--Price-->"), price);
    code = vb::Replace(code, QStringLiteral("<!--Sell_URL-->"), core::AttributeText(f[3](0)));
    ReplaceInstanceRegion(page, QStringLiteral("Goods_Code"), i, code);
}

} // namespace workspace
