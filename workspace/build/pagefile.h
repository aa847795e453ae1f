#pragma once
// Page files the workspace writes for its browsers: GBK bytes with "&#N;" for a character GBK
// lacks (core::HtmlPageBytes), replaced atomically (temporary sibling and rename).
#include <QByteArray>
#include <QString>

namespace workspace {

// Replaces the file with the page's bytes; with crLf, CR LF follows the text. Fails with the
// file error.
void WriteHtmlPage(const QString &path, const QString &text, bool crLf);

} // namespace workspace
