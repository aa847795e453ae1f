#pragma once
// The designers' pages give text a shadow or a glow through the old "FILTER: shadow(color=...)"
// and "FILTER: glow(color=...,strength=3)" style rules, which the browser engine ignores. The
// designers' browsers run one script after each page load that gives such elements a text
// shadow of the effect colour; the page files stay as they are written.
#include <QString>

namespace platform {
class WebBrowser;
}

namespace designers {

// The script that draws the effects of the loaded page.
QString textEffectsScript();
// Runs the script in the browser after every page it loads.
void drawTextEffects(platform::WebBrowser *browser);

} // namespace designers
