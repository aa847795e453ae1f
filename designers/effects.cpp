/*
 * Supplies a page script that reads each styled element's inline filter rule and sets a matching
 * text shadow. It connects that script to a browser's page-complete signal, so every page the
 * browser loads gets it.
 */
#include "designers/effects.h"

#include "platform/gui/browser.h"

namespace designers {

QString textEffectsScript()
{
    // For example, "filter: glow(color=red)" becomes three stacked "0 0 3px red" shadows and
    // "shadow" becomes one "2px 2px 2px" shadow; the script returns the count of styled elements.
    return QStringLiteral(
        "(function(){"
        "var els=document.querySelectorAll('[style]');"
        "for(var i=0;i<els.length;i++){"
        "var m=/filter\\s*:\\s*(shadow|glow)\\s*\\(\\s*color\\s*=\\s*([^,;)]+)/i.exec(els[i].getAttribute('style')||'');"
        "if(!m)continue;"
        "var c=m[2].trim();"
        "els[i].style.textShadow=m[1].toLowerCase()=='shadow'?'2px 2px 2px '+c:'0 0 3px '+c+',0 0 3px '+c+',0 0 3px '+c;"
        "}"
        "return els.length;"
        "})()");
}

void drawTextEffects(platform::WebBrowser *browser)
{
    QObject::connect(browser, &platform::WebBrowser::documentComplete, browser, [browser](const QString &) {
        if (platform::BrowserPage *page = browser->page())
            page->runScript(textEffectsScript(), [](const QVariant &) {});
    });
}

} // namespace designers
