#pragma once
// The text of the page a browser control shows, as the shop import reads it: the outer HTML of
// the document's HTML element, serialised the old way (tag names in capitals, attribute names as
// written, a value without quotes when it holds only letters, digits, "-", "_" and "."), which
// is the markup the import's markers are written for.
#include <QString>

namespace platform {
class WebBrowser;
}

namespace shop_import {

// The script that serialises the document.
QString pageTextScript();
// The page's text; "" when the document has no HTML element. A page that does not answer fails
// as the browser control's reads do.
QString readPageText(platform::WebBrowser &browser);

} // namespace shop_import
