#pragma once
// The item-detail generators: they place the editing panels of the item page (item pictures,
// description, buy notes, matching and related items), write the panels' preview pages, set
// the panels' captions, and, in a view build of an item-detail page, put the modules' code into
// the display variant. Panels and captions land in PageState::panels for the window to apply.
#include "workspace/generators/pagestate.h"

#include <QString>

namespace workspace {

void BuildGoodsPicCode(PageState &page, const QString &section, const GeneratorContext &ctx);
void BuildGoodsTextCode(PageState &page, const QString &section, const GeneratorContext &ctx);
void BuildBuyNoteCode(PageState &page, const QString &section, const GeneratorContext &ctx);
void BuildCollocationCode(PageState &page, const QString &section, const GeneratorContext &ctx);
void BuildSimilarCode(PageState &page, const QString &section, const GeneratorContext &ctx);
void PlaceCopyTopCodeButton(PageState &page, const QString &section);
void PlaceCopyPicXQCodeButton(PageState &page, const QString &section);
void PlaceCopyGMXZCodeButton(PageState &page, const QString &section);

// A picture of width x height fitted into the 100 x 100 pane (whole pixels, truncated).
std::pair<QString, QString> FitPane(const QString &width, const QString &height);

} // namespace workspace
