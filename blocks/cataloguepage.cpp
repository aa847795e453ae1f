/*
 * Reads the catalogue page's text through the browser, then finds either the user's marked choice
 * or the nothing-marked sign in it.
 */
#include "blocks/cataloguepage.h"

#include "core/recordtext.h"
#include "platform/error.h"
#include "platform/gui/browser.h"

namespace blocks {

std::optional<QString> CataloguePageText(platform::WebBrowser &web)
{
    try {
        // The loop returns on its first pass, so only the first "HTML" element counts. When there
        // is none, control falls through to the empty text.
        for (const platform::HtmlElement &e : web.elements(QStringLiteral("HTML")))
            return e.innerText;
    } catch (const platform::VbError &) {
        return std::nullopt; // the page did not answer
    }
    return QString();
}

std::optional<QString> CatalogueChoice(const QString &pageText)
{
    // Without any "}}}" there is no choice at all, which is not the same as an empty choice.
    if (!pageText.contains(QStringLiteral("}}}")))
        return std::nullopt;
    return core::GetLastMidText(pageText, QStringLiteral("{{{"), QStringLiteral("}}}"));
}

bool CatalogueNothingMarked(const QString &pageText) { return pageText.contains(QStringLiteral("[[[]]]")); }

} // namespace blocks
