#pragma once
// Code export: the regions of a built page that the copy commands put on the clipboard, the
// markers they remove, the layout of the area chooser and the messages that follow a copy.
#include "core/strarray.h"

#include <QPoint>
#include <QString>
#include <array>
#include <optional>

namespace workspace {

// The start and end marker of one region of the page code.
struct Region {
    QString start, end;
};

enum class ItemArea { Top, PicXQ, GMXZ, Whole };
enum class CustomKind { Right, Left, W950, WP };

Region itemRegion(ItemArea area);
Region customRegion(CustomKind kind, qsizetype instance);

// The text strictly between the first start marker and the first end marker after it, or
// nothing when either marker is missing.
std::optional<QString> CutRegion(const QString &code, const Region &region);

// Every occurrence of the eight wrapper markers removed, in their fixed order.
QString RemoveWrapperMarkers(QString text);

// The markers of the counted custom-area instances removed (kinds right, left, page head, shop
// edition; a count that is not a number counts none); the code between them stays.
QString UnwrapCustomAreas(QString text, const StrArray &counts);

// The whole item-detail template out of the display variant, without the wrapper markers.
std::optional<QString> WholeTemplateCode(const QString &pageCode);
// Shop-edition custom area instance out of a variant, unwrapped and without wrapper markers.
std::optional<QString> ShopEditionAreaCode(const QString &variant, qsizetype instance, const StrArray &counts);

// What cmdCopyCode does for the template's kind and counts.
struct ChooserPlan {
    enum class Action { Show, CopyShopEditionArea0, CopyWhole } action = Action::Show;
    int diagram = -1;                              // imgMB element shown, -1 none
    std::array<std::optional<QPoint>, 3> buttons;  // cmdAreaCode positions in twips, shown ones only
    bool allCode = false;                          // cmdAllCode shown
    bool outline = false;                          // shaBox shown
    QString about;                                 // the text of labAbout
};
ChooserPlan PlanChooser(const QString &aboutMe, const StrArray &counts);

// The command under chooser button index.
enum class AreaCommand { None, ShopEditionArea, Top, PicXQ, GMXZ };
AreaCommand AreaButtonCommand(const QString &aboutMe, const StrArray &counts, int index);

// The chooser's note for a number of areas.
QString chooserNote(int areas);

// Messages of the copy commands.
QString copiedMessageA();     // custom areas of either platform
QString copiedMessageB();     // shop-edition area for another platform
QString areaMissingMessage(); // the region is not in the page

} // namespace workspace
