#pragma once
// Reading the user's choice out of a page of the maker's template catalogue. The catalogue pages
// (shop templates, sub-templates, materials) mark the user's choice in their text: the choice
// stands between "{{{" and "}}}", and "[[[]]]" stands there while nothing is marked.
#include <QString>

#include <optional>

namespace platform {
class WebBrowser;
}

namespace blocks {

// The page text: the inner text of the first element of the document whose tag is "HTML" ("" when
// there is none); nothing when the page does not answer in time, which the window that asked
// tells the owner (platform::noAnswerMessage()).
std::optional<QString> CataloguePageText(platform::WebBrowser &web);

// The choice in a page text: the text between the last "{{{" and the last "}}}" ("" when the last
// "}}}" does not follow the last "{{{"); nothing when the text holds no "}}}".
std::optional<QString> CatalogueChoice(const QString &pageText);

// True when the page says that nothing is marked.
bool CatalogueNothingMarked(const QString &pageText);

} // namespace blocks
