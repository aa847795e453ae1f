#pragma once
// BuildPage: turns the template text into the two variants of the page, the page file and the
// edit buttons' positions. It runs the module generators in a fixed order: background and
// music, the sign, the links, the custom areas, text links, contact, scrolling pictures, goods,
// the item-detail modules and areas; then it copies the display variant into the marketplace
// variant and builds the carousel into both; then it writes the page file ("temp.html", or
// "view.html" in a view build) without the wrapper markers. The window applies the result:
// the canvas size, and in a display build the navigation and the edit buttons.
#include "workspace/generators/pagestate.h"
#include "workspace/template/model.h"

#include <QString>
#include <optional>

namespace workspace {

struct BuildResult {
    QString pageFile;                 // mstrPageFile: the page file written
    QString pageText;                 // the text written into it
    std::optional<qint64> width, height; // the canvas size, when the header gives numbers
    bool display = true;              // a display build: navigate and place the edit buttons
};

// Builds the page of tpl. Position tables are cleared at the start, so a kind's buttons come
// only from this build. A failure (a count list too short, a generator failing, the page file
// not written) ends the build with its error; what was built until then stays in page.
void BuildPage(const QString &tpl, WorkspaceModel &model, PageState &page, BuildResult &result);

// The preview command: the page file the program's browser window shows, after a view build
// when the template is an item-detail page; nullopt after the notice that no template was
// opened yet. labViewFlag is "0" again afterwards, also when the view build fails.
std::optional<QString> PreviewPageFile(WorkspaceModel &model, PageState &page);
QString NoTemplateToPreviewMessage();

// The page text of a display variant: without the wrapper markers and the markers of the
// counted custom-area instances.
QString PageFileText(const QString &pageCode, const StrArray &counts);
// Every "www.*" + domain becomes "www." + label + domain; an empty label changes nothing.
QString OwnSiteAddresses(const QString &text, const QString &label, const QString &domain);

} // namespace workspace
