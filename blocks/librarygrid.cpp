/*
 * Helpers for the library grids. Row 0 is the title row set by the format text, and rows from 1
 * hold index entries in columns 1 to 5: name, created time, saved time, item link and picture
 * link. fillLibraryGrid and libraryGridEntries use the same column order, so entries written by
 * one read back through the other.
 */
#include "blocks/librarygrid.h"

#include "platform/services.h"

namespace blocks {

using library::Kind;

QString libraryGridFormat(Kind kind)
{
    return kind == Kind::ShopHome
        ? QStringLiteral("|<[                     店 铺 模 板 名 称                    ]|^[   创 建 时 间   ]|^[   最后保存时间   ]")
        : QStringLiteral("|<[                     宝 贝 模 板 名 称                    ]|^[   创 建 时 间   ]|^[   最后保存时间   ]");
}

void setUpLibraryGrid(TemplateGrid *grid, Kind kind)
{
    grid->setRows(kLibraryGridRows);
    grid->setFormatString(libraryGridFormat(kind));
    // Columns 2 and 3 take a sample time text so they are wide enough for a full timestamp.
    for (int c : {2, 3})
        grid->setColumnSample(c, QStringLiteral("0000-00-00 00:00:00"));
}

void fillLibraryGrid(TemplateGrid *grid, const QList<library::Entry> &rows)
{
    const qsizetype n = rows.size();
    // Five entries give max(6, 20) = 20 rows, and thirty entries give 31.
    grid->setRows(std::max(n + 1, kLibraryGridRows));
    for (qsizetype i = 0; i < n; ++i) {
        const library::Entry &e = rows[i];
        const QString cells[] = {e.name, e.created, e.saved, e.itemUrl, e.pictureUrl};
        for (int c = 0; c < 5; ++c)
            grid->setTextMatrix(i + 1, c + 1, cells[c]);
    }
}

QList<library::Entry> libraryGridEntries(const TemplateGrid *grid)
{
    QList<library::Entry> rows;
    // Every row from 1 is read, so a grid padded to the least row count also returns its padding
    // rows.
    for (qsizetype r = 1; r < grid->Rows(); ++r)
        rows.append(library::Entry{grid->TextMatrix(r, 1), grid->TextMatrix(r, 2), grid->TextMatrix(r, 3),
                                   grid->TextMatrix(r, 4), grid->TextMatrix(r, 5)});
    return rows;
}

library::Index readIndexReporting(Kind kind)
{
    const library::Index index = library::ReadIndex(kind);
    // The message appears only for an unreadable index; the index is returned in both cases.
    if (!index.readable)
        platform::MsgBox(library::unreadableIndexMessage(), platform::vbInformation, QStringLiteral("提示"));
    return index;
}

} // namespace blocks
