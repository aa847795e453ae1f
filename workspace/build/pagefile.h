#pragma once
// Page files the workspace writes for its browsers: GBK bytes in which a character that GBK
// lacks is written as "&#N;" (N its code point), so the page shows it and an editor that reads
// the page back gets it again. Files are replaced atomically (temporary sibling and rename).
#include <QByteArray>
#include <QString>

namespace workspace {

QByteArray HtmlPageBytes(const QString &text);
// Replaces the file with the page's bytes; with crLf, CR LF follows the text. Fails with the
// file error.
void WriteHtmlPage(const QString &path, const QString &text, bool crLf);

} // namespace workspace
