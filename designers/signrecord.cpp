/*
 * Turns the sign record text into a SignRecord and back. Reading parses the cells as a one-row
 * table, splits each list cell into its working list, then builds the derived tables: the
 * foreground table from cell 12, the baked snapshot and the pending-upload marks. Writing joins
 * the working lists back into their cells and emits every cell, so cells with no working list go
 * out as they were read.
 */
#include "designers/signrecord.h"

#include "core/fileio.h"
#include "core/recordtext.h"
#include "platform/error.h"

namespace designers {
namespace {

const QString kItemEnd = QStringLiteral("{,}");
const QString kEntryEnd = QStringLiteral("[,]");
const QString kCrLf = QStringLiteral("\r\n");

QStringList split(const QString &text, const QString &terminator)
{
    return core::SplitString(text, terminator).toList();
}

// Only the first item loses its CR LF pairs, wherever they stand in it; later items keep theirs.
void dropFirstLineBreaks(QStringList &list)
{
    if (!list.isEmpty())
        list[0].remove(kCrLf);
}

// Every item but the splitter's extra last one, each followed by "{,}".
QString joinItems(const QStringList &list)
{
    QString out;
    // For ["x", "y", ""] this gives "x{,}y{,}"; an empty list gives "".
    for (qsizetype i = 0; i + 1 < list.size(); ++i)
        out += list[i] + kItemEnd;
    return out;
}

} // namespace

QStringList *SignRecord::list(int k)
{
    switch (k) {
    case 0: return &mstrSignOptions;
    case 1: return &mstrSignPicture;
    case 2: return &mstrSignPreviewBody;
    case 4: return &mstrShopNameText;
    case 5: return &mstrShopNameStyle;
    case 7: return &mstrSubtitleText;
    case 8: return &mstrSubtitleStyle;
    case 10: return &mstrSiteOptions;
    case 11: return &mstrSiteStyle;
    case 13: return &mstrSearchBox;
    case 14: return &mstrMarquee;
    case 15: return &mstrSignCode;
    default: return nullptr;
    }
}

QString entry(const QStringList &list, qsizetype i)
{
    return i >= 0 && i < list.size() ? list[i] : QString();
}

std::optional<SignRecord> ReadSignRecord(const QString &record)
{
    SignRecord r;
    try {
        // The wire form has no row terminator or table name, so both are appended before parsing;
        // a parse error gives nullopt.
        r.mstrSignTable = core::ParseTable(QStringLiteral("HtmlDB"), record + QStringLiteral("<//R>HtmlDB<///T>"));
    } catch (const platform::VbError &) {
        return std::nullopt;
    }
    // A record of fewer than 16 fields is refused, so every cell the read loop and the writer
    // index exists.
    if (core::IsNullTable(r.mstrSignTable) || r.mstrSignTable.cols() < kSignFields)
        return std::nullopt;

    for (int k = 0; k < kSignFields; ++k) {
        if (QStringList *l = r.list(k)) {
            *l = split(r.mstrSignTable(0, k), kItemEnd);
            // The template may break lines inside the section; the body of the preview and
            // the sign code keep theirs.
            if (k != 2 && k != 15)
                dropFirstLineBreaks(*l);
        }
    }
    // The pending table must exist and the foreground table be filled before
    // MarkLocalPicturesPending, which writes the first and reads the second.
    r.mstrPendingUpload = StrArray::table(13, 4);
    FillForeAnim(r);
    FillBakedSnapshot(r);
    MarkLocalPicturesPending(r);
    return r;
}

void FillForeAnim(SignRecord &r)
{
    r.mstrForeAnim = StrArray::table(10, 10);
    QStringList rows = split(r.mstrSignTable.value(0, 12), kItemEnd);
    dropFirstLineBreaks(rows);
    // The splitter's extra last element is no row.
    for (qsizetype n = 0; n < 10 && n + 1 < rows.size(); ++n) {
        const QStringList entries = split(rows[n], kEntryEnd);
        for (qsizetype c = 0; c < 10 && c + 1 < entries.size(); ++c)
            r.mstrForeAnim(n, c) = entries[c];
    }
}

void MarkLocalPicturesPending(SignRecord &r)
{
    auto mark = [&](int row, const QString &picture) {
        // Empty slots, web addresses (containing "://") and paths with no file behind them stay
        // unmarked.
        if (picture.isEmpty() || picture.contains(QStringLiteral("://")) || !core::fileio::fileExists(picture))
            return;
        r.mstrPendingUpload(row, 0) = QStringLiteral("1");
        r.mstrPendingUpload(row, 1) = picture;
    };
    mark(1, entry(r.mstrSignPicture, 2));
    mark(2, entry(r.mstrSignOptions, 4));
    // Pending row 0 is never marked; foreground slot n maps to row 3 + n, its picture taken from
    // column 1.
    for (int n = 0; n < 10; ++n)
        mark(3 + n, r.mstrForeAnim.value(n, 1));
}

void FillBakedSnapshot(SignRecord &r)
{
    r.mstrBakedSnapshot = StrArray::table(3, 20);
    r.mstrBakedSnapshot(0, 0) = entry(r.mstrSignPicture, 2);
    r.mstrBakedSnapshot(0, 1) = entry(r.mstrShopNameText, 0);
    r.mstrBakedSnapshot(0, 2) = entry(r.mstrSubtitleText, 0);
    // The site address is a text layer of the baked picture too: its switch, lead and alignment.
    for (int i = 1; i <= 3; ++i)
        r.mstrBakedSnapshot(0, 2 + i) = entry(r.mstrSiteOptions, i);
    for (int i = 0; i < 20; ++i) {
        r.mstrBakedSnapshot(1, i) = entry(r.mstrShopNameStyle, i);
        r.mstrBakedSnapshot(2, i) = entry(r.mstrSubtitleStyle, i);
    }
}

QString WriteSignRecord(SignRecord &r)
{
    StrArray &cells = r.mstrSignTable;
    // List 11 is not in this loop, so its cell is written back as read, whatever its working list
    // holds.
    for (int k : {0, 1, 4, 5, 7, 8, 10, 13, 14})
        cells(0, k) = joinItems(*r.list(k));
    cells(0, 2) = entry(r.mstrSignPreviewBody, 0);
    cells(0, 15) = entry(r.mstrSignCode, 0);
    QString anims;
    // Every foreground row is written in full, 10 entries each ending "[,]" and then "{,}", even
    // when empty.
    for (qsizetype n = 0; n < 10; ++n) {
        for (qsizetype c = 0; c < 10; ++c)
            anims += r.mstrForeAnim.value(n, c) + kEntryEnd;
        anims += kItemEnd;
    }
    cells(0, 12) = anims;

    QString out;
    for (qsizetype k = 0; k < cells.cols(); ++k)
        out += cells(0, k) + QStringLiteral("</F>");
    return out;
}

} // namespace designers
