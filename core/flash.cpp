/*
 * Builds a Flash movie element as one string. The opening object tag names the plug-in's download
 * host. Parameter lines follow, each starting with a CR and a fixed indent, then an embed element
 * with the same address and size text, then the closing tag.
 */
#include "core/flash.h"

namespace core {

QString FlashElement(const QString &address, const QString &sizeText, bool transparent)
{
    // Lines are joined by a bare carriage return, with no line feed.
    const QString CR(QChar(13));
    const QString indent = QStringLiteral("         ");
    QString flash = QStringLiteral("<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"http://") +
                    QString::fromUtf16(kFlashDownloadHost) +
                    QStringLiteral("/pub/shockwave/cabs/flash/swflash.cab#version=7,0,19,0\" ") + sizeText +
                    QStringLiteral(">");
    flash += CR + indent + QStringLiteral("<param name=\"movie\" value=\"") + address + QStringLiteral("\" />");
    flash += CR + indent + QStringLiteral("<param name=\"quality\" value=\"high\" />");
    // Script access, networking and full screen are switched off in every element built here.
    flash += CR + indent + QStringLiteral("<param name=\"allowScriptAccess\" value=\"never\">");
    flash += CR + indent + QStringLiteral("<param name=\"allowNetworking\" value=\"none\">");
    flash += CR + indent + QStringLiteral("<param name=\"allowFullScreen\" value=\"false\">");
    // wmode is written only when transparent is asked for, and both the object and the embed then
    // share the same size text.
    if (transparent)
        flash += CR + indent + QStringLiteral("<param name=\"wmode\" value=\"transparent\">");
    flash += CR + indent + QStringLiteral("<embed src=\"") + address + QStringLiteral("\" quality=\"high\" pluginspage=\"http://") +
             QString::fromUtf16(kFlashPlayerHost) +
             QStringLiteral("/go/getflashplayer\" type=\"application/x-shockwave-flash\" ") + sizeText +
             QStringLiteral("></embed>");
    flash += CR + QStringLiteral("</object>");
    return flash;
}

} // namespace core
