/*
 * Stores the designer's control values into the working lists of a SignRecord, one entry per
 * function. Every write goes through SetEntry, so an index the list lacks leaves the list as it
 * is; when a check fails, nothing is stored and the caller is told.
 */
#include "designers/signrules.h"

#include "core/pagefuncs.h"
#include "core/vb.h"
#include "designers/signedit.h"

namespace designers {

void SetEntry(QStringList &list, qsizetype i, const QString &v)
{
    if (i >= 0 && i < list.size())
        list[i] = v;
}

// Group 0 is the shop name; any other group is the subtitle.
QStringList &SignTextList(SignRecord &r, int group) { return group == 0 ? r.mstrShopNameText : r.mstrSubtitleText; }

QStringList &SignStyleList(SignRecord &r, int group) { return group == 0 ? r.mstrShopNameStyle : r.mstrSubtitleStyle; }

void StoreSignText(SignRecord &r, int group, const QString &boxText) { SetEntry(SignTextList(r, group), 0, SignTextFromBox(boxText)); }

void StoreSignStyle(SignRecord &r, int group, int n, const QString &v) { SetEntry(SignStyleList(r, group), n, v); }

std::optional<int> StoreSignMargin(SignRecord &r, int group, bool top, const QString &boxText)
{
    // The box text is stored as typed, and only when Int16Value accepts it; the value is returned
    // for the caller to use.
    const auto v = Int16Value(boxText);
    if (v)
        StoreSignStyle(r, group, top ? kStyleTop : kStyleLeft, boxText);
    return v;
}

bool StoreFontSize(SignRecord &r, int group, const QString &text)
{
    if (!Int16Value(text))
        return false;
    StoreSignStyle(r, group, kStyleSize, text);
    return true;
}

QString StoreNoBackground(SignRecord &r, int group, bool noBackground, qint32 swatch)
{
    // An empty colour means no background; the stored text is returned.
    const QString colour = noBackground ? QString() : core::ColorToHex(swatch);
    StoreSignStyle(r, group, kStyleBackColour, colour);
    return colour;
}

bool IsArtEffect(int effect) { return effect == 1 || effect == 2; }

// Option 0 stores "1" (shown); any other option stores "0".
void StoreShownOption(QStringList &list, qsizetype n, int option)
{
    SetEntry(list, n, option == 0 ? QStringLiteral("1") : QStringLiteral("0"));
}

void StoreMarqueeText(SignRecord &r, const QString &boxText) { SetEntry(r.mstrMarquee, 1, vb::Trim(boxText)); }

bool StoreMarqueeSpeed(SignRecord &r, const QString &speed, bool hidden)
{
    SetEntry(r.mstrMarquee, 2, speed);
    // The speed is stored either way; a hidden marquee also gets entry 0 set to "1", and the
    // result tells the caller so.
    if (hidden)
        StoreShownOption(r.mstrMarquee, 0, 0);
    return hidden;
}

void StoreMarqueeColour(SignRecord &r, qint32 colour) { SetEntry(r.mstrMarquee, 3, core::ColorToHex(colour)); }

void StoreSearchTop(SignRecord &r, const QString &boxText) { SetEntry(r.mstrSearchBox, 1, vb::Trim(boxText)); }

bool StoreSearchLeft(SignRecord &r, const QString &boxText)
{
    const QString t = vb::Trim(boxText);
    // An empty box stores "0"; a non-numeric text stores nothing and returns false.
    if (t.isEmpty())
        SetEntry(r.mstrSearchBox, 2, QStringLiteral("0"));
    else if (vb::IsNumeric(t))
        SetEntry(r.mstrSearchBox, 2, t);
    else
        return false;
    return true;
}

void StoreSearchKeyword(SignRecord &r, const QString &boxText) { SetEntry(r.mstrSearchBox, 7, vb::Trim(boxText)); }

void StoreSearchShop(SignRecord &r, const QString &boxText) { SetEntry(r.mstrSearchBox, 8, vb::Trim(boxText)); }

// The check state goes in as its decimal number.
void StoreSiteShown(SignRecord &r, int checkState) { SetEntry(r.mstrSiteOptions, 1, QString::number(checkState)); }

void StoreFavouritesCode(SignRecord &r, const QString &boxText) { SetEntry(r.mstrSignPicture, 5, vb::Trim(boxText)); }

} // namespace designers
