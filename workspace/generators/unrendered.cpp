/*
 * Renders the module kinds the page builder itself skips, each into its own region of the display
 * variant. Every generator takes the instance's record from the section with InstanceRecord and
 * writes the edit-button row from a comma list. It then builds the code and hands it to
 * replaceInstance, which works between the instance's "_Star-->" and "_End-->" markers.
 * Application has no instances: it writes at fixed markers and removes all four afterwards.
 */
#include "workspace/generators/unrendered.h"

#include "core/flash.h"
#include "core/recordtext.h"
#include "core/vb.h"
#include "platform/error.h"
#include "workspace/generators/generatorbase.h"

namespace workspace {

namespace {

const QString kComma = QStringLiteral(",");

// A comma list of field k, item 0 without CR LF.
StrArray commaList(const SettingsRecord &rec, qsizetype k)
{
    // Example: field text "\r\n120,40,0,0" gives "120", "40", "0", "0". CR LF is removed from item
    // 0 only, so a line break before a later item stays.
    StrArray items = core::SplitString(rec.text(k), kComma);
    items(0).remove(QStringLiteral("\r\n"));
    return items;
}

// Field k read whole, without CR LF.
QString cleanText(const SettingsRecord &rec, qsizetype k)
{
    QString t = rec.text(k);
    t.remove(QStringLiteral("\r\n"));
    return t;
}

// A whole number read from a record (rounded as the conversion does); text that is not a
// number fails with 13.
qint64 wide(const QString &s) { return vb::CLngLong(vb::CDbl(s)); }


QString region(const QString &kind, qint64 i, const char *edge)
{
    return QStringLiteral("<!--") + kind + QStringLiteral("_Code") + QString::number(i) + QLatin1String(edge);
}

void replaceInstance(QString &page, const QString &kind, qint64 i, const QString &code)
{
    ReplaceRegion(page, region(kind, i, "_Star-->"), region(kind, i, "_End-->"), code);
}

} // namespace

QString InstanceRecord(const QString &section, const QString &name, qint64 i)
{
    const QString n = name + QStringLiteral("_") + QString::number(i) + QStringLiteral("}");
    return core::GetMidText(section, QStringLiteral("{**") + n, QStringLiteral("{//") + n);
}

QString BranchTable(const StrArray &c, const StrArray &pictures)
{
    // In list c, item 0 caps the rows, 1 and 2 are the cell width and height, 3 is the pictures
    // per row, 4 is how many to show, and 5 and 6 are the picture width and height.
    const qint64 shown = wide(c(4));
    if (shown <= 0)
        return QString();
    // Fewer than one picture per row counts as one.
    const qint64 perRow = std::max<qint64>(1, wide(c(3)));
    qint64 columns, rows;
    // Example: 7 to show at 3 per row gives 3 columns and ceil(7/3) = 3 rows, cut to 2 when item 0
    // is 2. Showing 2 at 3 per row gives one row of 2 columns. The row cap applies only when more
    // than one row is needed.
    if (shown <= perRow) {
        columns = shown;
        rows = 1;
    } else {
        columns = perRow;
        rows = (shown + perRow - 1) / perRow;
        rows = std::min(rows, wide(c(0)));
    }
    // The table width is the cell width times the columns, for example 120 x 3 = 360. The cells
    // themselves take item 1 as written.
    const qint64 cellWidth = wide(c(1));
    QString code = QStringLiteral("<table width=\"") + QString::number(cellWidth * columns) +
                   QStringLiteral("\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
    const qsizetype count = pictures.UBound(1); // the items; the spare empty item is not a picture
    qsizetype k = 0;
    for (qint64 r = 0; r < rows; ++r) {
        code += QStringLiteral("<tr>");
        for (qint64 col = 0; col < columns; ++col) {
            // Each cell takes the next picture after the one the previous cell used. Items split
            // by "{]}" into alternative text, picture, link and flag; a flag of "1" or an empty
            // picture is passed over. Once the list runs out, the remaining cells of a row emit
            // nothing.
            for (; k < count; ++k) {
                const QStringList parts = pictures(k).split(QStringLiteral("{]}"));
                if (parts.value(3) == QStringLiteral("1") || parts.value(1).isEmpty())
                    continue;
                const QString link = parts.value(2);
                code += QStringLiteral("<td width=\"") + c(1) + QStringLiteral("\" height=\"") + c(2) +
                        QStringLiteral("\" align=\"center\" valign=\"middle\">");
                if (!link.isEmpty())
                    code += core::LinkStart(link);
                code += QStringLiteral("<img src=\"") + core::AttributeText(parts.value(1)) + QStringLiteral("\" width=\"") + c(5) +
                        QStringLiteral("\" height=\"") + c(6) + QStringLiteral("\" alt=\"") + core::AttributeText(parts.value(0)) +
                        QStringLiteral("\" border=\"0\" />");
                if (!link.isEmpty())
                    code += QStringLiteral("</a>");
                code += QStringLiteral("</td>");
                ++k;
                break;
            }
        }
        code += QStringLiteral("</tr>");
    }
    return code + QStringLiteral("</table>");
}

void BuildBranchCode(QString &pageCode, StrArray &table, const QString &section, qint64 i)
{
    const SettingsRecord rec(InstanceRecord(section, QStringLiteral("Branch"), i));
    const StrArray c = rec.list(0), pictures = rec.list(1);
    // The row is written before the grid is built. A count that is not a number therefore fails
    // after the table changed, but before the page did.
    WritePositionRow(table, i, commaList(rec, 2));
    // Read every item the grid uses before the page changes.
    for (int n = 0; n <= 6; ++n)
        c(n);
    replaceInstance(pageCode, QStringLiteral("Branch"), i, BranchTable(c, pictures));
}

void BuildAnimationCode(QString &pageCode, StrArray &table, const QString &section, qint64 i)
{
    const SettingsRecord rec(InstanceRecord(section, QStringLiteral("Animation"), i));
    const StrArray b = rec.list(0);
    WritePositionRow(table, i, commaList(rec, 1));
    // An item 5 of "0" switches the animation off and empties its region. Otherwise items 2, 0, 1
    // and 4 go to core::PictureOrMovie.
    const QString code = b(5) == QStringLiteral("0") ? QString() : core::PictureOrMovie(b(2), b(0), b(1), b(4));
    replaceInstance(pageCode, QStringLiteral("Animation"), i, code);
}

void BuildSelectPicCode(QString &pageCode, StrArray &table, const QString &section, qint64 i)
{
    const SettingsRecord rec(InstanceRecord(section, QStringLiteral("SelectPic"), i));
    const StrArray b = rec.list(0);
    const QString tpl = rec.list(1)(0);
    WritePositionRow(table, i, commaList(rec, 2));
    // Item 5 switches the picture and item 6 the template. With the template on, the picture
    // marker is filled with nothing when the picture is off. With both off, the region is emptied.
    const bool picture = b(5) != QStringLiteral("0"), withTemplate = b(6) != QStringLiteral("0");
    QString code;
    if (withTemplate) {
        code = vb::Replace(tpl, QStringLiteral("<!--SelectPic-->"), picture ? b(2) : QString());
        code = vb::Replace(code, QStringLiteral("<!--Width-->"), b(0));
        code = vb::Replace(code, QStringLiteral("<!--Height-->"), b(1));
    } else if (picture) {
        code = core::PictureOrMovie(b(2), b(0), b(1), b(4));
    }
    replaceInstance(pageCode, QStringLiteral("SelectPic"), i, code);
}

void BuildLogoCode(QString &pageCode, StrArray &table, const QString &section, qint64 i)
{
    const SettingsRecord rec(InstanceRecord(section, QStringLiteral("Logo"), i));
    const StrArray b = rec.list(0);
    WritePositionRow(table, i, commaList(rec, 1));
    rec.list(2);
    const QString code = b(2).isEmpty() ? QString() : core::PictureElement(b(2), b(0), b(1), b(3));
    replaceInstance(pageCode, QStringLiteral("Logo"), i, code);
}

void BuildWeiboCode(QString &pageCode, StrArray &table, const QString &section, qint64 i)
{
    const SettingsRecord rec(InstanceRecord(section, QStringLiteral("Weibo"), i));
    const StrArray b = rec.list(0);
    const QString stored = cleanText(rec, 1);
    // Fields 2 to 4 are read without using their values, so a record lacking one fails before
    // anything changes. Logo does the same with its field 2.
    rec.text(2), rec.text(3), rec.list(4);
    WritePositionRow(table, i, commaList(rec, 5));
    QString code;
    // An item 2 other than "0" inserts field 1 as stored code. Otherwise, item 6 gives a picture
    // sized by items 0 and 1 and linked when item 7 is set. With neither, the region is emptied.
    if (b(2) != QStringLiteral("0")) {
        code = stored;
    } else if (!b(6).isEmpty()) {
        const QString img = QStringLiteral("<img src=\"") + core::AttributeText(b(6)) + QStringLiteral("\" width=\"") + b(0) +
                            QStringLiteral("\" height=\"") + b(1) + QStringLiteral("\" border=\"0\" />");
        code = b(7).isEmpty() ? img : core::LinkStart(b(7)) + img + QStringLiteral("</a>");
    }
    replaceInstance(pageCode, QStringLiteral("Weibo"), i, code);
}

void BuildCustomCode(StrArray &customRightTable, const QString &section, qint64 i)
{
    const SettingsRecord rec(InstanceRecord(section, QStringLiteral("Custom"), i));
    WritePositionRow(customRightTable, i, rec.list(0));
}

void BuildApplicationCode(QString &pageCode, const QString &section)
{
    const QString markers[] = {QStringLiteral("<!--Head_Application-->"), QStringLiteral("<!--CSS_Application-->"),
                               QStringLiteral("<!--JS_Application-->"), QStringLiteral("<!--Body_Application-->")};
    // Works on a copy that is assigned back at the end, so a failing record read leaves pageCode
    // as it was.
    QString page = pageCode;
    const QString block = section.isEmpty() ? QString()
                                            : core::GetMidText(section, QStringLiteral("{**Application_BaiduShare}"),
                                                               QStringLiteral("{//Application_BaiduShare}"));
    if (!block.isEmpty()) {
        const SettingsRecord rec(block);
        const StrArray f0 = rec.list(0);
        const QString code = rec.text(1);
        rec.list(2), rec.list(3), rec.list(4);
        // An item 0 of "0" turns the application off. Item 1 picks the place: "2", for example,
        // puts the code and a CR LF just before the JS marker. A place outside "0" to "3" inserts
        // nothing.
        if (f0(0) != QStringLiteral("0") && !code.isEmpty()) {
            const QString place = f0(1);
            for (int p = 0; p < 4; ++p)
                if (place == QString::number(p))
                    page = vb::Replace(page, markers[p], code + QStringLiteral("\r\n") + markers[p]);
        }
    }
    // All four markers are removed whether or not code went in. The result keeps none, so a later
    // call on it finds no place to insert.
    for (const QString &m : markers)
        page = vb::Replace(page, m, QString());
    pageCode = page;
}

} // namespace workspace
