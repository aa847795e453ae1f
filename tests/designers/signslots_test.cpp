// The picture slots' record rules, without a window.
#include "designers/signslots.h"

#include <functional>

#include <gtest/gtest.h>

using namespace designers;

namespace {

// The animation table has ten rows of ten columns and the pending-upload table thirteen rows of
// four, so animation k's row, k + 3, stays in range for k up to 9.
SignRecord slotRecord()
{
    SignRecord r;
    r.mstrSignOptions = QStringList(8);
    r.mstrForeAnim = StrArray::table(10, 10);
    r.mstrPendingUpload = StrArray::table(13, 4);
    // Animation 2: the template's default picture, hidden.
    r.mstrForeAnim(2, 0) = QStringLiteral("0");
    for (int c = 1; c <= 3; ++c)
        r.mstrForeAnim(2, c) = r.mstrForeAnim(2, c + 3) = QStringList{"http://t/d.gif", "150", "60"}[c - 1];
    return r;
}

// Gives the flag, the local path and the uploaded address of pending row n, leaving column 3 out.
QStringList row(const SignRecord &r, int n)
{
    return {r.mstrPendingUpload(n, 0), r.mstrPendingUpload(n, 1), r.mstrPendingUpload(n, 2)};
}

// Gives animation k's shown flag, path, width and height.
QStringList anim(const SignRecord &r, int k)
{
    return {r.mstrForeAnim(k, 0), r.mstrForeAnim(k, 1), r.mstrForeAnim(k, 2), r.mstrForeAnim(k, 3)};
}

} // namespace

TEST(SignSlots, ALocalFileMarksItsRowAndSwitchesTheAnimationOn)
{
    SignRecord r = slotRecord();
    // Animation 2 marks pending row 5: the local path with flag "1" and no address yet.
    TakeForeFile(r, 2, QStringLiteral("/p/a.gif"), {QStringLiteral("88"), QStringLiteral("31")});
    EXPECT_EQ(anim(r, 2), (QStringList{"1", "/p/a.gif", "88", "31"}));
    EXPECT_EQ(row(r, 5), (QStringList{"1", "/p/a.gif", ""}));
    // A second file replaces the first in the row (the switch re-armed the old one first).
    TakeForeFile(r, 2, QStringLiteral("/p/b.gif"), {QStringLiteral("10"), QStringLiteral("10")});
    EXPECT_EQ(row(r, 5), (QStringList{"1", "/p/b.gif", ""}));
}

TEST(SignSlots, HideClearsTheFlagAndShowRestoresItWhileThePathIsThere)
{
    SignRecord r = slotRecord();
    TakeForeFile(r, 0, QStringLiteral("/p/a.gif"), {QStringLiteral("1"), QStringLiteral("1")});
    // Hiding keeps the path but empties both the flag and this address, and showing again restores
    // only the flag.
    r.mstrPendingUpload(3, 2) = QStringLiteral("http://img/x.gif");
    ShowForeAnimation(r, 0, false);
    EXPECT_EQ(r.mstrForeAnim(0, 0), QStringLiteral("0"));
    EXPECT_EQ(row(r, 3), (QStringList{"", "/p/a.gif", ""}));
    ShowForeAnimation(r, 0, true);
    EXPECT_EQ(row(r, 3), (QStringList{"1", "/p/a.gif", ""}));

    // The background animation's pending row is row 2, and its shown flag is sign option 5.
    MarkPending(r, kBackAnimationRow, QStringLiteral("/p/t.gif"));
    ShowBackAnimation(r, false);
    EXPECT_EQ(r.mstrSignOptions[5], QStringLiteral("0"));
    EXPECT_EQ(row(r, 2), (QStringList{"", "/p/t.gif", ""}));
    ShowBackAnimation(r, true);
    EXPECT_EQ(r.mstrSignOptions[5], QStringLiteral("1"));
    EXPECT_EQ(row(r, 2), (QStringList{"1", "/p/t.gif", ""}));
    // An empty row stays empty when shown.
    ShowForeAnimation(r, 7, true);
    EXPECT_EQ(row(r, 10), (QStringList{"", "", ""}));
}

TEST(SignSlots, LibrarySpaceAndDefaultClearTheRow)
{
    struct Case {
        const char *what;
        std::function<void(SignRecord &)> take;
        QStringList anim;
    };
    // A size in the file name, as "_120x60", gives width and height; without one the 88 by 31 from
    // the earlier file stays.
    const Case cases[] = {
        {"library with a size in the name",
         [](SignRecord &r) { TakeForeMaterial(r, 2, QStringLiteral("http://m/abc_120x60.gif")); },
         {"1", "http://m/abc_120x60.gif", "120", "60"}},
        {"library without a size keeps the old one",
         [](SignRecord &r) { TakeForeMaterial(r, 2, QStringLiteral("http://m/abc.gif")); },
         {"1", "http://m/abc.gif", "88", "31"}},
        {"picture space",
         [](SignRecord &r) { TakeForeSpace(r, 2, {QStringLiteral("http://img/s.gif"), QStringLiteral("40"), QStringLiteral("20")}); },
         {"1", "http://img/s.gif", "40", "20"}},
        {"default", [](SignRecord &r) { EXPECT_TRUE(RestoreForeDefault(r, 2)); }, {"1", "http://t/d.gif", "150", "60"}},
    };
    for (const Case &c : cases) {
        SignRecord r = slotRecord();
        TakeForeFile(r, 2, QStringLiteral("/p/a.gif"), {QStringLiteral("88"), QStringLiteral("31")});
        c.take(r);
        EXPECT_EQ(anim(r, 2), c.anim) << c.what;
        // Each of these sources empties row 5, so the local file picked before is no longer
        // uploaded.
        EXPECT_EQ(row(r, 5), (QStringList{"", "", ""})) << c.what;
    }
}

TEST(SignSlots, TheDefaultAtItsDefaultChangesNothing)
{
    SignRecord r = slotRecord();
    // When the animation already holds its default the call returns false and even the hidden flag
    // stays "0".
    EXPECT_FALSE(RestoreForeDefault(r, 2));
    EXPECT_EQ(anim(r, 2), (QStringList{"0", "http://t/d.gif", "150", "60"}));
}
