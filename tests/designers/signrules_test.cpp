// What the text, style, marquee, search-box, site and favourites handlers write into the
// record, without a window.
#include "designers/signrules.h"

#include <gtest/gtest.h>

using namespace designers;

namespace {

// Sizes every list the handlers index so no write falls outside it: two texts, twenty style
// entries per group, four site options, four marquee entries and eight sign-picture entries.
SignRecord editRecord()
{
    SignRecord r;
    r.mstrShopNameText = r.mstrSubtitleText = QStringList(2);
    r.mstrShopNameStyle = r.mstrSubtitleStyle = QStringList(20);
    r.mstrSiteOptions = QStringList(4);
    // The search box is filled with "s" so a refused entry, still "s", can be told from one
    // written.
    r.mstrSearchBox = QStringList(10, QStringLiteral("s"));
    r.mstrMarquee = QStringList{"0", "old", "2", "#000000"};
    r.mstrSignPicture = QStringList(8);
    return r;
}

} // namespace

TEST(SignRules, TextsGoToTheirGroupAsThePagesShowThem)
{
    SignRecord r = editRecord();
    // Group 0 is the shop name and group 1 the subtitle; a space becomes "&nbsp;" and CR LF
    // becomes "<br />".
    StoreSignText(r, 0, QStringLiteral("a b\r\nc"));
    StoreSignText(r, 1, QStringLiteral("x"));
    EXPECT_EQ(r.mstrShopNameText[0], QStringLiteral("a&nbsp;b<br />c"));
    EXPECT_EQ(r.mstrSubtitleText[0], QStringLiteral("x"));
}

TEST(SignRules, MarginsAndFontSizesAreStoredOnlyAsNumbers)
{
    struct Case {
        const char *text;
        bool stored;
    };
    // " 12 " and "-5" are taken, while "12a", "" and "40000" are refused even though "40000" is
    // all digits.
    for (const Case c : {Case{"12", true}, Case{" 12 ", true}, Case{"12a", false}, Case{"", false},
                         Case{"40000", false}, Case{"-5", true}}) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        SignRecord r = editRecord();
        // Group 1 with true writes the subtitle's top entry, and group 0 with false the shop
        // name's left entry; each returns the number, or nothing when refused.
        const auto top = StoreSignMargin(r, 1, true, text);
        const auto left = StoreSignMargin(r, 0, false, text);
        EXPECT_EQ(top.has_value(), c.stored);
        EXPECT_EQ(left.has_value(), c.stored);
        // Stored as typed, untouched when refused.
        EXPECT_EQ(r.mstrSubtitleStyle[kStyleTop], c.stored ? text : QString());
        EXPECT_EQ(r.mstrShopNameStyle[kStyleLeft], c.stored ? text : QString());
        // The shop name's top entry stays empty, so the group-1 top write does not spill into
        // group 0.
        EXPECT_TRUE(r.mstrShopNameStyle[kStyleTop].isEmpty());
        // StoreFontSize accepts and refuses exactly the texts the margins do, and writes the shop
        // name's size entry.
        EXPECT_EQ(StoreFontSize(r, 0, text), c.stored);
        EXPECT_EQ(r.mstrShopNameStyle[kStyleSize], c.stored ? text : QString());
    }
    SignRecord r = editRecord();
    // The returned value is the parsed number, 12 here, although the text has a leading space.
    EXPECT_EQ(StoreSignMargin(r, 0, true, QStringLiteral(" 12")), 12);
}

TEST(SignRules, NoBackgroundStoresNoColourAndArtEffectsNeedOne)
{
    SignRecord r = editRecord();
    // With no background chosen the colour is ignored and an empty entry stored; otherwise the
    // colour's text is returned and stored.
    EXPECT_EQ(StoreNoBackground(r, 1, true, 0x0000FF), QString());
    EXPECT_EQ(r.mstrSubtitleStyle[kStyleBackColour], QString());
    const QString colour = StoreNoBackground(r, 1, false, 0x0000FF);
    EXPECT_FALSE(colour.isEmpty());
    EXPECT_EQ(r.mstrSubtitleStyle[kStyleBackColour], colour);
    // Of the values 0 to 3, only 1 and 2 count as art effects.
    EXPECT_FALSE(IsArtEffect(0));
    EXPECT_TRUE(IsArtEffect(1));
    EXPECT_TRUE(IsArtEffect(2));
    EXPECT_FALSE(IsArtEffect(3));
}

TEST(SignRules, ShownOptionsAndAShortListLeftAlone)
{
    QStringList list{"x", "x"};
    // The shown value is stored inverted: 0 writes "1" and 1 writes "0"; an index past the list's
    // end changes nothing.
    StoreShownOption(list, 1, 0);
    EXPECT_EQ(list, (QStringList{"x", "1"}));
    StoreShownOption(list, 1, 1);
    EXPECT_EQ(list, (QStringList{"x", "0"}));
    StoreShownOption(list, 5, 0);
    EXPECT_EQ(list.size(), 2);
}

TEST(SignRules, ASpeedForAHiddenMarqueeSwitchesItOn)
{
    SignRecord r = editRecord();
    // The speed is always stored in entry 2, and the first entry switches to "1" only when the
    // last argument is true, which is also what the call returns.
    EXPECT_FALSE(StoreMarqueeSpeed(r, QStringLiteral("5"), false));
    EXPECT_EQ(r.mstrMarquee, (QStringList{"0", "old", "5", "#000000"}));
    EXPECT_TRUE(StoreMarqueeSpeed(r, QStringLiteral("3"), true));
    EXPECT_EQ(r.mstrMarquee, (QStringList{"1", "old", "3", "#000000"}));
    // Marquee text is stored trimmed in entry 1; the colour is only checked to differ from the old
    // "#000000".
    StoreMarqueeText(r, QStringLiteral("  hi  "));
    EXPECT_EQ(r.mstrMarquee[1], QStringLiteral("hi"));
    StoreMarqueeColour(r, 0x0000FF);
    EXPECT_NE(r.mstrMarquee[3], QStringLiteral("#000000"));
}

TEST(SignRules, SearchBoxEntries)
{
    // The left margin: emptied stores "0", a number trimmed, anything else is refused.
    struct Case {
        const char *text;
        bool accepted;
        const char *entry;
    };
    for (const Case c : {Case{"", true, "0"}, Case{"  ", true, "0"}, Case{" 30 ", true, "30"}, Case{"3a", false, "s"},
                         Case{"abc", false, "s"}}) {
        SCOPED_TRACE(c.text);
        SignRecord r = editRecord();
        EXPECT_EQ(StoreSearchLeft(r, QString::fromUtf8(c.text)), c.accepted);
        // Entry 2 holds the left margin; a refused text leaves the prepared "s".
        EXPECT_EQ(r.mstrSearchBox[2], QString::fromUtf8(c.entry));
    }
    // The top margin is stored trimmed, unchecked; keyword and shop address trimmed.
    SignRecord r = editRecord();
    StoreSearchTop(r, QStringLiteral(" abc "));
    StoreSearchKeyword(r, QStringLiteral(" key "));
    StoreSearchShop(r, QStringLiteral(" http://a "));
    // The top margin lands in entry 1, the keyword in 7 and the shop address in 8, each trimmed.
    EXPECT_EQ(r.mstrSearchBox[1], QStringLiteral("abc"));
    EXPECT_EQ(r.mstrSearchBox[7], QStringLiteral("key"));
    EXPECT_EQ(r.mstrSearchBox[8], QStringLiteral("http://a"));
}

TEST(SignRules, SiteAndFavourites)
{
    SignRecord r = editRecord();
    // The site choice is stored as its number's text in option 1, and the favourites code trimmed
    // in sign-picture entry 5.
    StoreSiteShown(r, 2);
    EXPECT_EQ(r.mstrSiteOptions[1], QStringLiteral("2"));
    StoreFavouritesCode(r, QStringLiteral(" <a>code</a> "));
    EXPECT_EQ(r.mstrSignPicture[5], QStringLiteral("<a>code</a>"));
}
