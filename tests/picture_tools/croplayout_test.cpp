/*
 * Checks the crop layout helpers against fixed numbers: reading size, step and zoom texts, sizing
 * frames and work areas, shrinking and tiling pictures into a frame, the quarter-turn counter and
 * slider scaling. The pure helpers take plain values, so most cases are tables of input and
 * expected output. Two cases run in the picture-tool fixture: one writes a picture, turns it into
 * TurnedPictureFile() and compares the result with Qt's own rotation, and one checks where the
 * work file goes depending on TEMP. Sizes are in twips at 15 per pixel, so 600 pixels read as
 * 9000.
 */
#include "picture_tools/croplayout.h"

#include "core/dibprocess.h"
#include "core/paths.h"
#include "tests/picture_tools/picture_tools_fixture.h"

#include <QFileInfo>

using namespace picture_tools;
using picturetest::PictureToolsTest;

TEST(CropLayout, FrameSideTakesTheWholeTargetOrTheDesignSide)
{
    // A side is the typed pixel count times 15 with the fraction dropped, so 852.4 gives 12780.
    // Text that is not a positive number falls back to 2250, which is 150 pixels.
    const struct {
        const char *text;
        double twips;
    } cases[] = {
        {"600", 9000}, {" 12 ", 180}, {"852.4", 12780}, {"abc", 2250}, {"", 2250}, {"0", 2250}, {"-5", 2250},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FrameSide(QString::fromUtf8(c.text)), c.twips) << c.text;
}

TEST(CropLayout, WorkAreaGrowsOnlyForAFrameBeyondTheViewport)
{
    // 852 pixels fit the 12840-twip viewport; 853 need 12855 twips and scroll 15.
    WorkAxis a = GrowWorkArea(12840, 12840, FrameSide(QStringLiteral("852")));
    // The numbers trace one rule: the frame side plus 60 twips must fit the viewport. 852 × 15 +
    // 60 = 12840 just fits, so there is no scroll and the work size stays at the viewport.
    EXPECT_FALSE(a.scroll);
    EXPECT_EQ(a.work, 12840);
    a = GrowWorkArea(12840, 12840, FrameSide(QStringLiteral("853")));
    EXPECT_TRUE(a.scroll);
    EXPECT_EQ(a.work, 12855);
    EXPECT_EQ(a.maximum, 15);
    // The same margin holds on the other axis: 659 × 15 + 60 is exactly 9945, while 660 pixels are
    // 15 twips over.
    EXPECT_FALSE(GrowWorkArea(9945, 9945, FrameSide(QStringLiteral("659"))).scroll);
    EXPECT_TRUE(GrowWorkArea(9945, 9945, FrameSide(QStringLiteral("660"))).scroll);
}

TEST(CropLayout, PicturesShrinkProportionallyAndNeverGrow)
{
    const QSizeF frame(7500, 7500);
    // One factor scales both sides so that the larger overflow fits. 7500 / 18000 turns 13500 into
    // 5625, and 7500 / 15000 halves 3000 to 1500. A picture already inside the frame is returned
    // unchanged.
    EXPECT_EQ(ShrinkToFit(QSizeF(18000, 13500), frame), QSizeF(7500, 5625));
    EXPECT_EQ(ShrinkToFit(QSizeF(3000, 15000), frame), QSizeF(1500, 7500));
    EXPECT_EQ(ShrinkToFit(QSizeF(3000, 1500), frame), QSizeF(3000, 1500));
}

TEST(CropLayout, TurnedPicturesAreReducedAgainstTwiceTheFrame)
{
    const QSizeF square(4500, 4500);
    // Over the 4500 square, a picture 22500 wide is scaled by 0.4 to 9000, twice the square's
    // side, while one 6000 wide stays as it is. Under a frame 3000 wide the same picture is halved
    // to 3000 x 9000, keeping its ratio.
    EXPECT_EQ(ReduceTurned(QSizeF(22500, 6000), square), QSizeF(9000, 2400));  // 1500x400 -> 600x160
    EXPECT_EQ(ReduceTurned(QSizeF(6000, 18000), square), QSizeF(6000, 18000)); // only the width counts
    EXPECT_EQ(ReduceTurned(QSizeF(6000, 18000), QSizeF(3000, 4500)), QSizeF(3000, 9000));
}

TEST(CropLayout, TilesCoverTheFrameWithTheLastOnesCut)
{
    const struct {
        double tile, frame;
        qint64 count;
        double last;
        bool cut;
    } cases[] = {
        {1500, 3750, 3, 750, true},   // 100 px under 250 px
        {1500, 1800, 2, 300, true},   // 100 px under 120 px
        {1500, 4500, 3, 1500, false}, // an exact multiple
        {9000, 3750, 1, 3750, true},  // larger than the frame
        {3750, 3750, 1, 3750, false},
        {0, 3750, 0, 0, false}, // no picture
    };
    for (const auto &c : cases) {
        // Count is the frame divided by the tile, rounded up, and last is what remains for the
        // final tile. 3750 / 1500 gives 3 tiles with 3750 - 2 x 1500 = 750 left, so that tile is
        // cut. A tile larger than the frame is one tile cut to the frame, and a zero tile gives no
        // tiles.
        const TileAxis a = TileAlong(c.tile, c.frame);
        EXPECT_EQ(a.count, c.count) << c.tile << " " << c.frame;
        EXPECT_EQ(a.last, c.last) << c.tile << " " << c.frame;
        EXPECT_EQ(a.cut, c.cut) << c.tile << " " << c.frame;
    }
    // No limit on the number of tiles: a 1-pixel tile under 852 x 659 pixels.
    EXPECT_EQ(TileAlong(15, 12780).count * TileAlong(15, 9885).count, 852 * 659);
}

TEST(CropLayout, StepsAreReadFromTheirTexts)
{
    const struct {
        const char *text;
        double twips;
    } moves[] = {{"0.5", 28}, {"1", 56}, {"2", 113}, {"5", 283}, {"10", 567}, {"15", 850}, {"30", 1701}, {"50", 2835},
                 {" -2 ", -114}};
    // Each expectation is the number times 56.7, rounded down. 15 gives 850.5 and so 850, and -2
    // gives -113.4 and so -114. Text that is no number gives an empty result rather than zero.
    for (const auto &m : moves)
        EXPECT_EQ(MoveDistance(QString::fromUtf8(m.text)), m.twips) << m.text;
    EXPECT_FALSE(MoveDistance(QStringLiteral("abc")));

    // A zoom factor must be a positive number, with blanks around it allowed. Zero, negatives,
    // letters and an empty box all give no factor.
    EXPECT_EQ(ZoomFactor(QStringLiteral(" 1.5 ")), 1.5);
    for (const char *bad : {"0", "-2", "abc", ""})
        EXPECT_FALSE(ZoomFactor(QString::fromUtf8(bad))) << bad;
}

TEST(CropLayout, TheTurnCounterWrapsAtFour)
{
    // The counter stays between -3 and 3. Four steps either way come back to 0, so -3 minus one
    // wraps to 0 and not to -4.
    int turns = 0;
    for (int i = 0; i < 4; ++i)
        turns = NextTurns(turns, 1);
    EXPECT_EQ(turns, 0);
    for (int i = 0; i < 3; ++i)
        turns = NextTurns(turns, -1);
    EXPECT_EQ(turns, -3);
    EXPECT_EQ(NextTurns(turns, -1), 0);
    EXPECT_EQ(NextTurns(NextTurns(NextTurns(0, 1), 1), -1), 1);
}

TEST(CropLayout, SliderScalesTheReferenceSize)
{
    // The slider value is a percentage added to the reference size: -100 gives nothing, 100
    // doubles it and 0 keeps it.
    EXPECT_EQ(SliderSize(QStringLiteral("3000"), QStringLiteral("1500"), -100), QSizeF(0, 0));
    EXPECT_EQ(SliderSize(QStringLiteral("3000"), QStringLiteral("1500"), 100), QSizeF(6000, 3000));
    EXPECT_EQ(SliderSize(QStringLiteral("3000"), QStringLiteral("1500"), 0), QSizeF(3000, 1500));
}

TEST(CropLayout, PromptQuestionsCarryTheTarget)
{
    // Both questions embed the given target width and height, joined by a multiplication sign. The
    // item and back variants differ only in their fixed wording.
    EXPECT_EQ(ItemPromptQuestion(QStringLiteral("600"), QStringLiteral("450")),
              QStringLiteral("您所选的图片的尺寸大于当前设置区域的尺寸[600×450(像素)]，请您选择以下的处理方式："));
    EXPECT_EQ(BackPromptQuestion(QStringLiteral("950"), QStringLiteral("120")),
              QStringLiteral("您所选的图片的尺寸大小与当前设置区域的尺寸[950×120(像素)]不相符，请您选择以下的处理方式："));
}

TEST_F(PictureToolsTest, QuarterTurnOfAFileExchangesItsSidesAndKeepsItsPixels)
{
    // A 40 x 20 picture split into coloured quarters makes a turn visible. After one clockwise
    // turn the file is 20 x 40 and equals Qt's rotate(90) of the source pixel for pixel.
    const QImage source = picturetest::quarters(40, 20);
    const QString file = pictureFile(source, QStringLiteral("q.bmp"));
    const QString out = TurnedPictureFile();
    core::cDIBProcess process;

    ASSERT_TRUE(TurnPictureFile(file, 1, out, process));
    QImage turned(out);
    ASSERT_EQ(turned.size(), QSize(20, 40));
    // Clockwise: the top-left quarter (red) goes to the top right.
    EXPECT_EQ(QColor(turned.pixel(15, 5)), QColor(200, 30, 30));
    EXPECT_EQ(turned.convertToFormat(QImage::Format_RGB32), source.transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_RGB32));

    ASSERT_TRUE(TurnPictureFile(file, -1, out, process));
    EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32),
              source.transformed(QTransform().rotate(-90)).convertToFormat(QImage::Format_RGB32));
    // Zero turns still writes the file, with the source's pixels unchanged. A path that does not
    // exist gives false.
    ASSERT_TRUE(TurnPictureFile(file, 0, out, process));
    EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32), source);

    EXPECT_FALSE(TurnPictureFile(file + QStringLiteral(".missing"), 1, out, process));
}

TEST_F(PictureToolsTest, PreviewWorkFileUsesTheTemporaryFolderElseData)
{
    // The work file goes into the folder named by TEMP when that folder exists, otherwise into the
    // program's data folder. With TEMP unset, the confirm work file still carries the same
    // ~temp.tmp name.
    const QString temp = core::paths::join(installDir(), QStringLiteral("systemp"));
    QDir().mkpath(temp);
    qputenv("TEMP", temp.toLocal8Bit());
    EXPECT_EQ(PreviewWorkFile(), temp + QStringLiteral("/~temp.tmp"));
    qputenv("TEMP", (temp + QStringLiteral("/none")).toLocal8Bit());
    EXPECT_EQ(PreviewWorkFile(), core::paths::app(QStringLiteral("\\data\\~temp.tmp")));
    qunsetenv("TEMP");
    EXPECT_EQ(QFileInfo(ConfirmWorkFile()).fileName(), QStringLiteral("~temp.tmp"));
}
