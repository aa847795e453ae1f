#pragma once
// The Flash movie element that generated pages embed, and the two outside hosts it names.
#include <QString>

namespace core {

// The download host of the Flash plug-in and the web host of the Flash player page.
inline constexpr const char16_t *kFlashDownloadHost = u"download.flash-plugin.example";
inline constexpr const char16_t *kFlashPlayerHost = u"www.flash-player.example";

// The object element of a Flash movie at address with the size text (width="..." height="..."),
// its lines each followed by CR and "</object>" last; transparent adds the wmode parameter.
// Address and size are written as given.
QString FlashElement(const QString &address, const QString &sizeText, bool transparent);

} // namespace core
