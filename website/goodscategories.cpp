/*
 * Edits the hosted site's goods category tables and submits them. CategoryCount trims the dialog's
 * boxes to a list, and RebuildCategoryTables rewrites gstrGoodsType, gstrGoodsArea and
 * gstrAllGoods from it. ApplyCategoryList keeps copies of the three globals, rebuilds them,
 * submits through submit and restores the copies unless the reply is accepted. ApplySubCategories
 * stores the current category's sub-category names and links, renders them with SubCategoryTable
 * into column 56 of its area row and column 256 of site rows 0 and 1, and restores those cells on
 * failure.
 */
#include "website/goodscategories.h"

#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/webservice.h"
#include "platform/error.h"
#include "platform/services.h"
#include "website/createhtmlfiles.h"
#include "website/hosts.h"
#include "website/sitemusic.h"
#include "website/sitetables.h"

#include <optional>

namespace website {
namespace {

const QString CR = QStringLiteral("\r");

void inform(const QString &text) { platform::MsgBox(text, platform::vbInformation, QStringLiteral("提示")); }

// Submits the site tables and answers the reply; none, with the failure reported as publishing
// reports it, when the submission could not be made.
std::optional<QString> submit(const std::function<void(bool)> &busy)
{
    if (busy)
        busy(true);
    QString reply;
    try {
        reply = UploadSite();
    } catch (const platform::VbError &e) {
        // The busy panel is hidden on this error path as well as after a reply.
        if (busy)
            busy(false);
        // A network error gets its own report from showNetErrorIfUnreachable and any other error
        // gets the generic message; callers then receive nullopt and add a message of their own
        // only when a reply came back.
        if (!core::showNetErrorIfUnreachable(e))
            inform(QStringLiteral("错误:抱歉！遇到意外错误，请您稍后再试..."));
        return std::nullopt;
    }
    if (busy)
        busy(false);
    return reply;
}

QString categoryHost() { return QString::fromUtf16(hosts::kCategoryPageHost); }

} // namespace

int CategoryCount(const QStringList &boxes)
{
    // Counting stops at the first empty box, so filled boxes after a gap are ignored: for "A",
    // "B", "", "C" the count is 2.
    int n = 0;
    while (n < boxes.size() && !boxes[n].isEmpty())
        ++n;
    return n;
}

void RebuildCategoryTables(const QStringList &names)
{
    const qsizetype n = names.size();
    // Each rebuilt table is one row longer than the names, leaving a spare last row; type names go
    // in column 0.
    StrArray types = StrArray::table(n + 1, 3);
    for (qsizetype i = 0; i < n; ++i)
        types(i, 0) = names[i];

    const StrArray &oldArea = gstrGoodsArea;
    StrArray area = StrArray::table(n + 1, kGoodsAreaCols);
    const qsizetype lastArea = oldArea.UBound(1);
    qsizetype next = 0;
    // Walks the names in their new order and, for each name, every old area row whose column 0
    // matches, so area rows follow the new order. The old table's last row is not read. next < n
    // stops copying once n rows are filled.
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < lastArea; ++j)
            if (oldArea(j, 0) == names[i] && next < n) { // the spare row stays empty
                // Copies columns 0 to kGoodsAreaCols - 2, so the last column of each rebuilt area
                // row stays empty.
                for (int c = 0; c <= kGoodsAreaCols - 2; ++c)
                    area(next, c) = oldArea(j, c);
                ++next;
            }

    const StrArray &oldGoods = gstrAllGoods;
    const qsizetype lastGoods = oldGoods.UBound(1);
    const qsizetype goodsCols = oldGoods.UBound(2) + 1;
    QList<qsizetype> kept;
    // A goods row is kept, in its old position order, when its column 7 names a listed category;
    // goods of removed categories are dropped.
    for (qsizetype h = 0; h < lastGoods; ++h)
        if (names.contains(oldGoods(h, 7)))
            kept << h;
    StrArray goods = StrArray::table(kept.size() + 1, goodsCols);
    for (qsizetype k = 0; k < kept.size(); ++k)
        for (qsizetype c = 0; c < goodsCols; ++c)
            goods(k, c) = oldGoods(kept[k], c);

    // The globals are replaced only after all three new tables are built.
    gstrGoodsType = types;
    gstrGoodsArea = area;
    gstrAllGoods = goods;
}

QString SubCategoryTable(const QStringList &names, const QStringList &links)
{
    const QString style = QStringLiteral("<SPAN style=\"DISPLAY: inline-block; FILTER: glow(color=#FBFCC5,strength=3); "
                                         "COLOR:#0000FF; LINE-HEIGHT: 1.3em; FONT-SIZE: 13px; FONT-FAMILY: 宋体\">");
    QString rows;
    for (int j = 0; j < kMaxSubCategories; ++j) {
        const QString name = names.value(j);
        QString link = links.value(j);
        QString cell;
        if (name.isEmpty()) {
            cell = QStringLiteral("          <td height=\"40\" align=\"center\" valign=\"middle\"></td>");
        } else {
            // A named sub-category without a link points to the under-construction page on the
            // category host.
            if (link.isEmpty())
                link = "http://" + categoryHost() + "/thistypeisbuilding.html";
            cell = "          <td height=\"40\" align=\"center\" valign=\"middle\"><a href=\"" + core::AttributeText(link) + "\" target=\"_blank\">" +
                   style + name + "</SPAN></a></td>";
        }
        // All kMaxSubCategories rows are emitted, an empty name giving an empty cell, so the table
        // always has fifteen rows below the star row.
        rows += CR + "        <tr>" + CR + cell + CR + "        </tr>";
    }
    return QStringLiteral("<table width=\"158\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">") + CR + "  <tr>" + CR +
           "    <td height=\"879\" valign=\"top\">" + CR +
           "      <table width=\"158\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">" + CR + "        <tr>" + CR +
           "          <td height=\"40\" align=\"center\" valign=\"middle\"><img src=\"http://" + categoryHost() +
           QStringLiteral("/images/typestar.gif\" alt=\"★ ☆ ★ ☆ ★\" width=\"121\" height=\"19\" /></td>") + CR +
           "        </tr>" + rows + CR + "      </table>" + CR + "    </td>" + CR + "  </tr>" + CR + "</table>";
}

void ApplyCategoryList(const QStringList &boxes, const std::function<void(bool)> &busy)
{
    try {
        // The names are the leading run of filled boxes, each passed through
        // WithoutRecordTerminators.
        QStringList names = boxes.mid(0, CategoryCount(boxes));
        for (QString &name : names)
            name = WithoutRecordTerminators(name);
        // Copies taken before the rebuild, restored when the submission fails or is refused.
        const StrArray types = gstrGoodsType, area = gstrGoodsArea, goods = gstrAllGoods;
        RebuildCategoryTables(names);
        const std::optional<QString> reply = submit(busy);
        if (reply && core::isReplyOk(*reply)) {
            gintDlgState = 99;
            gstrSiteInfo(0, kColPublishState) = QStringLiteral("2");
            inform(QStringLiteral("商品分类数据提交成功！"));
            return;
        }
        gstrGoodsType = types;
        gstrGoodsArea = area;
        gstrAllGoods = goods;
        // When submit returned nullopt it has already reported the failure, so only a refused
        // reply gets this message.
        if (reply)
            inform(QStringLiteral("遇到错误,请您稍后再试..."));
    } catch (const platform::VbError &) {
        inform(QStringLiteral("错误:抱歉！遇到意外错误，请您稍后再试..."));
    }
}

void ApplySubCategories(const QStringList &typedNames, const QStringList &typedLinks, const std::function<void(bool)> &busy)
{
    try {
        const int c = gintCurGoodsType;
        QStringList names, links;
        for (int j = 0; j < kMaxSubCategories; ++j) {
            names << WithoutRecordTerminators(typedNames.value(j));
            links << WithoutRecordTerminators(typedLinks.value(j));
            // Names and links fill column pairs from 101: sub-category 0 uses 101 and 102,
            // sub-category 14 uses 129 and 130.
            gstrGoodsArea(c, 101 + 2 * j) = names.back();
            gstrGoodsArea(c, 102 + 2 * j) = links.back();
        }
        const QString table = SubCategoryTable(names, links);
        // An unchanged table is reported as a success without submitting; the name and link
        // columns have still been updated.
        if (table == gstrGoodsArea(c, 56)) {
            inform(QStringLiteral("分类数据提交成功！"));
            return;
        }
        const QString remembered = gstrGoodsArea(c, 56);
        gstrGoodsArea(c, 56) = table;
        gstrSiteInfo(0, 256) = table;
        gstrSiteInfo(1, 256) = table;
        const std::optional<QString> reply = submit(busy);
        if (reply && core::isReplyOk(*reply)) {
            gintDlgState = 99;
            gstrSiteInfo(0, kColPublishState) = QStringLiteral("2");
            inform(QStringLiteral("分类数据提交成功！"));
            // After acceptance row 1 is copied into row 2, which the failure branch reads as the
            // last accepted values, and region 25's page is rebuilt.
            const qsizetype lastCol = gstrSiteInfo.UBound(2);
            for (qsizetype col = 0; col <= lastCol; ++col)
                gstrSiteInfo(2, col) = gstrSiteInfo(1, col);
            BuildRegionPage(25, 0);
            return;
        }
        // Restores column 256 of rows 0 and 1 from row 2, and column 56 from the copy remembered
        // before the change.
        gstrSiteInfo(1, 256) = gstrSiteInfo(2, 256);
        gstrSiteInfo(0, 256) = gstrSiteInfo(2, 256);
        gstrGoodsArea(c, 56) = remembered;
        if (reply)
            inform(QStringLiteral("遇到错误,请您稍后再试..."));
    } catch (const platform::VbError &) {
        inform(QStringLiteral("错误:抱歉！遇到意外错误，请您稍后再试..."));
    }
}

} // namespace website
