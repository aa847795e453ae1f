#pragma once
// What the save dialogs and the saved-template windows share about their library grids: the
// column format texts, the least number of rows, filling a grid from an index and reading the
// index rows back, and reading the index with its report when it cannot be read.
#include "blocks/templategrid.h"
#include "blocks/templatelibrary.h"

namespace blocks {

// The column format text of the library grids of a kind.
QString libraryGridFormat(library::Kind kind);
// Library grids never show fewer rows than this, the title row included.
inline constexpr qsizetype kLibraryGridRows = 20;

// A fresh library grid: the least rows, the kind's titles, time columns wide enough.
void setUpLibraryGrid(TemplateGrid *grid, library::Kind kind);
// Grid row i + 1 gets index row i in columns 1 to 5; the grid gets n + 1 rows, at least the
// least number.
void fillLibraryGrid(TemplateGrid *grid, const QList<library::Entry> &rows);
// Columns 1 to 5 of every grid row from 1, in order.
QList<library::Entry> libraryGridEntries(const TemplateGrid *grid);
// Reads the kind's index; one that cannot be read is reported with the unexpected-error
// message (title "提示") and its file is left as it is.
library::Index readIndexReporting(library::Kind kind);

} // namespace blocks
