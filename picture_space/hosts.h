#pragma once
// Host labels of the pages the picture-space windows name. The advert host is joined with
// gstrDomain; the two hosts of the Flash plug-in are used as they stand.
namespace picture_space {

// The host of the maker's information pages shown in the picture-space window.
inline constexpr const char16_t *kAdvertHost = u"ad";
// Where a page that shows a Flash file tells the browser to get the plug-in and its player.
inline constexpr const char16_t *kFlashPluginHost = u"fpdownload.flash-plugin.example";
inline constexpr const char16_t *kFlashPlayerHost = u"www.flash-plugin.example";

} // namespace picture_space
