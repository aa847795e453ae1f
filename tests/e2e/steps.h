#pragma once
// Steps that more than one road takes, each the way a user takes it through the real windows:
// the shop's data imported from the stand-in's marketplace, the workspace opened for a page kind
// from the main window, a template picked in the online catalogue, saved under a name, opened
// again from the local library, and an area's code copied for a platform.
#include "tests/e2e/e2e_env.h"

#include <QString>
#include <functional>

class QWidget;
class frm网店旺铺装修;

namespace e2e {

// The two page kinds of the workspace, as the main window's decoration buttons open them.
enum class PageKind { ShopHome, ItemDetail };

// The address of the stand-in's shop of the newer layout, as a user types it.
QString newerShopAddress();

// A left click in the middle of a control, as the mouse gives it (for controls that are not
// buttons, such as the main window's picture buttons).
void clickWidget(QWidget *w);

// The steps, for the fixture of each road that takes them (e.g. `class ShopHome : public
// e2e::RoadSteps {};`).
class RoadSteps : public Road {
protected:
    // The scripted hand for a shop import that a command is about to start: the library update
    // window when the page-parser library is missing or outdated (it works on its own), the address
    // dialog (the address typed and confirmed), the import window (the import clicked once the
    // shop's page is there), the "done" message and the shop-data manager that opens after it.
    void expectShopImport(const QString &shopAddress);

    // Imports the shop through the workspace's own import command; true when the shop-data file
    // then holds goods.
    bool importShop(frm网店旺铺装修 &workspace, const QString &shopAddress);

    // Opens the workspace for the page kind with the main window's decoration button; act runs while
    // the workspace is shown and the workspace is quit (as its quit button does) when act returns.
    void inWorkspace(PageKind kind, const std::function<void(frm网店旺铺装修 &)> &act);

    // Waits until the workspace shows its built page; true when it did.
    bool waitForWorkspacePage(frm网店旺铺装修 &workspace, int ms = testsupport::kHangMs);

    // Runs a workspace command that rebuilds the page and waits until the new page is shown.
    bool rebuilding(frm网店旺铺装修 &workspace, const std::function<void()> &command);

    // The catalogue flow: the workspace's template-library button, the catalogue page of the page
    // kind, the template with the number marked and taken. Without shop data the workspace first
    // asks whether to import it: importFirst answers Yes (with the import of shopAddress) or No.
    // True when the workspace then shows the template.
    bool pickCatalogueTemplate(frm网店旺铺装修 &workspace, const QString &number,
                               bool importFirst = false, const QString &shopAddress = QString());

    // The save flow: the workspace's save button and the save dialog with the name typed (over a
    // template of that name when overwrite is set). Answers the saved file's path ("" when nothing
    // was saved).
    QString saveTemplate(frm网店旺铺装修 &workspace, const QString &name, bool overwrite = false);

    // The open flow: the workspace's open button and the saved-template list, the row with the
    // name chosen and opened. True when the workspace then shows the template.
    bool openSavedTemplate(frm网店旺铺装修 &workspace, const QString &name);

    // The code-usage help that the next copy for the marketplace opens. The help shows its notice
    // on its own half a second after it opens, so the notice is expected from now on: a message
    // that the copy shows before the help is expected before this. When the help opens, its
    // picture is taken under shotName (none when it is empty), the notice comes (the road lets it
    // come sooner if it has not come yet), then the user closes the help.
    void expectCodeHelp(const QString &shotName = QString());

    // Copies shop-edition custom area `area` through the workspace's copy button and the area
    // chooser, for a marketplace shop or for another platform (the code-target dialog), and answers
    // the clipboard's text.
    QString copyCustomArea(frm网店旺铺装修 &workspace, int area, bool marketplace);
};

} // namespace e2e
