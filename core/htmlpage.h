#pragma once
// Bytes of an HTML page the program writes in the ANSI code page (GBK): a character GBK lacks
// is written as "&#N;" (N its code point) instead of "?", so a browser shows it and an editor
// that reads the page back gets it again.
#include <QByteArray>
#include <QString>

namespace core {

QByteArray HtmlPageBytes(const QString &text);

} // namespace core
