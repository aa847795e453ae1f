/*
 * Encodes the page text with core::HtmlPageBytes, adds CR LF when asked, and replaces the file
 * atomically.
 */
#include "workspace/build/pagefile.h"

#include "core/fileio.h"
#include "core/htmlpage.h"

namespace workspace {

void WriteHtmlPage(const QString &path, const QString &text, bool crLf)
{
    QByteArray bytes = core::HtmlPageBytes(text);
    if (crLf)
        bytes += "\r\n";
    core::fileio::writeFileAtomic(path, bytes);
}

} // namespace workspace
