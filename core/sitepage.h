#pragma once
// Page files of the hosted-site generator: GBK pages in the user's temporary folder.
#include <QByteArray>
#include <QString>

namespace core {

// The maker's domain name: gstrDomain without its leading dot.
QString MakerDomainName();

// The user's temporary folder ("temp" in the user's folder under the installation folder) joined
// with the file name.
QString SitePagePath(const QString &fileName);

// The page text in GBK; a character GBK lacks is written as "&#N;" with its code point.
QByteArray EncodeHtmlGbk(const QString &text);

// Replaces the file with the page text in GBK, without terminator, by a temporary file and
// rename. Fails with a numbered file error; the old file then stays whole.
void WriteSitePage(const QString &path, const QString &text);

} // namespace core
