#pragma once
// Picture addresses of a template: the addresses that lie outside the marketplace's hosts,
// collected per module record, and the rewriting of the template's addresses from a table of
// replacements, which is then kept in the template as a section of its own.
#include "core/strarray.h"

#include <QString>
#include <map>

namespace workspace {

// The text after the last "/" of an address; "" when it has none or ends with one.
QString GetUrlFileName(const QString &address);

// True when the lower-cased address contains one of the marketplace's host suffixes.
bool IsMarketplacePicHost(const QString &address);

// Entries collected per module kind code (0 carousel, 5 scrolling pictures, 8 goods slot,
// 19 item pictures, 22 matching items, 23 related items): each address + "{,}" + width + "{,}"
// + height + "{,}", appended in order.
using PicUrlLists = std::map<int, QString>;

// Removes every CR LF from record, then appends to lists[kind] the record's picture addresses
// that are not empty and not on the marketplace's hosts, as written, with their picture size
// (for item pictures each picture's own size). Another kind collects nothing.
void CollectOutsidePicURLs(QString &record, int kind, PicUrlLists &lists);

// The template with its "{*Template_PicURL_Set}" section removed, each row's address (field 2)
// replaced by its replacement (field 7, when not "") where it stands as a whole address, and
// the table written as that section at the end. The same address inside a longer one
// ("a.jpg" inside "a.jpg.jpg") is not replaced.
QString ApplyTemplatePicURLs(const QString &tpl, const StrArray &table);

// Every occurrence of address in text that stands whole, bounded on both sides by the text's
// start or end, a quote, "{,}", "</F>" or white space, replaced by replacement.
QString ReplaceWholeAddress(const QString &text, const QString &address, const QString &replacement);

} // namespace workspace
