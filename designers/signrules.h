#pragma once
// What the sign designer's text, style, marquee, search-box, site and favourites handlers
// write into the sign record, without a window. The window reads its controls, calls these,
// and then shows the result and rebuilds the pages that show the change.
#include "designers/signrecord.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace designers {

// Writes entry i of a working list when the list has it; a list too short is left as it is.
void SetEntry(QStringList &list, qsizetype i, const QString &v);

// The entries of a text group's style list (group 0 the shop name, 1 the subtitle).
enum SignStyleEntry {
    kStyleTop = 1,
    kStyleLeft = 2,
    kStyleSize = 3,
    kStyleFont = 4,
    kStyleColour = 5,
    kStyleBackColour = 6,
    kStyleType = 7,
    kStyleUnderline = 8,
    kStyleStrikeOut = 9,
    kStyleEffect = 10,
};

QStringList &SignTextList(SignRecord &r, int group);
QStringList &SignStyleList(SignRecord &r, int group);

// A text group's text as typed (CR LF line ends): stored as the pages show it.
void StoreSignText(SignRecord &r, int group, const QString &boxText);
// Style entry n of a text group.
void StoreSignStyle(SignRecord &r, int group, int n, const QString &v);
// A margin box's text: stored as typed (untrimmed) when it is a 16-bit number, whose value is
// returned for the guide line; nothing stored otherwise.
std::optional<int> StoreSignMargin(SignRecord &r, int group, bool top, const QString &boxText);
// A font size chosen or typed: stored only when it is a 16-bit number; true when stored.
bool StoreFontSize(SignRecord &r, int group, const QString &text);
// The "no background" box: ticked stores no colour, unticked the swatch's colour. Returns the
// text the colour label shows.
QString StoreNoBackground(SignRecord &r, int group, bool noBackground, qint32 swatch);
// Whether an effect is an art effect: it always has a background colour, so the
// "no background" box is unticked and disabled while it is chosen.
bool IsArtEffect(int effect);

// An option pair "show" (option 0) / "hide" (option 1): entry n of list := "1" / "0".
void StoreShownOption(QStringList &list, qsizetype n, int option);

// Marquee: its text (trimmed), its speed and its colour. A speed chosen while the marquee is
// hidden switches it on: true when it did.
void StoreMarqueeText(SignRecord &r, const QString &boxText);
bool StoreMarqueeSpeed(SignRecord &r, const QString &speed, bool hidden);
void StoreMarqueeColour(SignRecord &r, qint32 colour);

// Search box. The top margin is stored trimmed and unchecked (leaving the box corrects it);
// the left margin only when numeric, an emptied box as "0": false, nothing stored, when refused.
void StoreSearchTop(SignRecord &r, const QString &boxText);
bool StoreSearchLeft(SignRecord &r, const QString &boxText);
void StoreSearchKeyword(SignRecord &r, const QString &boxText);
void StoreSearchShop(SignRecord &r, const QString &boxText);

// The official-site address box's state (0 unticked, 1 ticked, 2 greyed).
void StoreSiteShown(SignRecord &r, int checkState);

// The favourites code (trimmed).
void StoreFavouritesCode(SignRecord &r, const QString &boxText);

} // namespace designers
