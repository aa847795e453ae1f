#include "platform/gui/controls.h"
#include "platform/gui/framestyle.h"

#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::gui::FrameStyle;

// The controls whose frames the style draws, as the windows make them: made, then given the
// style, then filled (a grid's rows are sized for the style it has).
struct Kind {
    const char *name;
    std::function<QWidget *(QWidget *parent)> make;
    std::function<void(QWidget *)> fill = [](QWidget *) {};
};

QFrame *frame(QWidget *parent, int style, int lineWidth = 1)
{
    auto *f = new QFrame(parent);
    f->setFrameStyle(style);
    f->setLineWidth(lineWidth);
    return f;
}

// A grid of 4 rows of 17 pixels and 3 columns of 30, its lines under and right of every cell.
void fillGrid(QWidget *w)
{
    auto *grid = static_cast<QTableWidget *>(w);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < 4; ++r)
        grid->setRowHeight(r, 17);
    for (int c = 0; c < 3; ++c)
        grid->setColumnWidth(c, 30);
}

const Kind kinds[] = {
    {"multi-line text box", [](QWidget *p) { return new QPlainTextEdit(QStringLiteral("text"), p); }},
    {"grid", [](QWidget *p) { return new QTableWidget(4, 3, p); }, fillGrid},
    {"styled panel", [](QWidget *p) { return frame(p, QFrame::StyledPanel); }},
    {"plain box", [](QWidget *p) { return frame(p, QFrame::Box | QFrame::Plain); }},
    {"sunken box", [](QWidget *p) { return frame(p, QFrame::Box | QFrame::Sunken); }},
    {"sunken panel", [](QWidget *p) { return frame(p, QFrame::Panel | QFrame::Sunken); }},
    {"sunken panel of two pixels", [](QWidget *p) { return frame(p, QFrame::Panel | QFrame::Sunken, 2); }},
    {"raised panel", [](QWidget *p) { return frame(p, QFrame::Panel | QFrame::Raised); }},
};

// A window of 160 x 130 with one control of 101 x 91 at (left, top), drawn by the style (or the
// desktop's own style when none), rendered at a device pixel ratio.
QImage render(const Kind &kind, QStyle *style, int left, int top, qreal ratio)
{
    QWidget window;
    window.resize(160, 130);
    QWidget *control = kind.make(&window);
    if (style)
        control->setStyle(style);
    kind.fill(control);
    control->setGeometry(left, top, 101, 91);
    QImage image(int(std::ceil(160 * ratio)), int(std::ceil(130 * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    window.render(&image);
    return image;
}

// The first device pixel of logical pixel v at the ratio, as the painter and the clip round.
int device(int v, qreal ratio) { return int(std::lround(v * ratio)); }

// At a scale that is a fraction (120 DPI) the two outer pixel rings of every edge are on the
// screen in the colours they have at a scale of one, wherever the control starts between device
// pixels: the edge itself and what lies next to it inside (the viewport of a text box or grid).
TEST(FrameStyleTest, EveryEdgeOfEveryFrameIsDrawnAtAFractionalScale)
{
    FrameStyle style;
    const qreal ratio = 1.25;
    for (const Kind &kind : kinds) {
        for (int offset = 0; offset < 4; ++offset) { // the four places between device pixels
            SCOPED_TRACE(::testing::Message() << kind.name << " at " << 10 + offset);
            const int x = 10 + offset, y = 10 + offset, w = 101, h = 91;
            const QImage scaled = render(kind, &style, x, y, ratio);
            const QImage one = render(kind, &style, x, y, 1.0);
            const int midX = x + w / 2, midY = y + h / 2;
            for (int ring = 0; ring < 2; ++ring) {
                SCOPED_TRACE(ring);
                EXPECT_EQ(scaled.pixelColor(device(x + ring, ratio), device(midY, ratio)), one.pixelColor(x + ring, midY))
                    << "left edge";
                EXPECT_EQ(scaled.pixelColor(device(x + w - ring, ratio) - 1, device(midY, ratio)),
                          one.pixelColor(x + w - 1 - ring, midY))
                    << "right edge";
                EXPECT_EQ(scaled.pixelColor(device(midX, ratio), device(y + ring, ratio)), one.pixelColor(midX, y + ring))
                    << "top edge";
                EXPECT_EQ(scaled.pixelColor(device(midX, ratio), device(y + h - ring, ratio) - 1),
                          one.pixelColor(midX, y + h - 1 - ring))
                    << "bottom edge";
            }
        }
    }
}

// At a scale of one the frames look as the desktop's style draws them, pixel for pixel.
TEST(FrameStyleTest, AtAScaleOfOneFramesLookAsTheDesktopStyleDrawsThem)
{
    FrameStyle style;
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(render(kind, &style, 10, 11, 1.0), render(kind, nullptr, 10, 11, 1.0));
    }
}

// A grid's row lines are one device pixel each at 120 DPI, one line under every row: stroked,
// they came out one and two pixels by turns.
TEST(FrameStyleTest, GridRowLinesAreOneDevicePixelEach)
{
    FrameStyle style;
    const qreal ratio = 1.25;
    const Kind &grid = kinds[1];
    // The lines' colour: at a scale of one, the first pixel below the top edge that is not the
    // cells' white.
    const QImage one = render(grid, &style, 10, 10, 1.0);
    QColor line(Qt::white);
    for (int y = 10 + 1; y < 10 + 91 && line == QColor(Qt::white); ++y)
        line = one.pixelColor(20, y);
    ASSERT_NE(line, QColor(Qt::white));
    for (int offset = 0; offset < 4; ++offset) {
        SCOPED_TRACE(offset);
        const int x = 10 + offset, y = 10 + offset;
        const QImage scaled = render(grid, &style, x, y, ratio);
        // Down a column inside the first cells, from the grid's top edge to its bottom edge.
        std::vector<int> runs;
        int run = 0;
        for (int dy = device(y + 1, ratio); dy < device(y + 91 - 1, ratio); ++dy) {
            if (scaled.pixelColor(device(x + 10, ratio), dy) == line) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        EXPECT_EQ(runs, std::vector<int>(4, 1));
    }
}

// The picture editor's dashed size frame keeps its dashes on all four edges at 120 DPI; a
// dotted one its dots.
TEST(FrameStyleTest, APatternedBorderKeepsItsDashesOnEveryEdge)
{
    for (Qt::PenStyle pen : {Qt::DashLine, Qt::DotLine}) {
        SCOPED_TRACE(int(pen));
        platform::gui::ShapeBox box;
        box.setBorderColor(Qt::red);
        box.setBorderStyle(pen);
        box.resize(101, 91);
        for (int offset = 0; offset < 4; ++offset) {
            SCOPED_TRACE(offset);
            const qreal ratio = 1.25;
            QImage image(200, 200, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            box.render(&image, QPoint(10 + offset, 10 + offset));
            const int left = device(10 + offset, ratio), top = left;
            const int right = device(10 + offset + 101, ratio) - 1, bottom = device(10 + offset + 91, ratio) - 1;
            // The share of the edge's pixels (corners left aside) that are the border's colour.
            const auto share = [&](QPoint from, QPoint step, int count) {
                int red = 0;
                for (int i = 0; i < count; ++i, from += step)
                    red += image.pixelColor(from) == QColor(Qt::red);
                return double(red) / count;
            };
            const double expected = pen == Qt::DashLine ? 4.0 / 6 : 1.0 / 3;
            const int across = right - left - 9, down = bottom - top - 9;
            EXPECT_NEAR(share(QPoint(left + 5, top), QPoint(1, 0), across), expected, 0.1) << "top";
            EXPECT_NEAR(share(QPoint(right, top + 5), QPoint(0, 1), down), expected, 0.1) << "right";
            EXPECT_NEAR(share(QPoint(left + 5, bottom), QPoint(1, 0), across), expected, 0.1) << "bottom";
            EXPECT_NEAR(share(QPoint(left, top + 5), QPoint(0, 1), down), expected, 0.1) << "left";
        }
    }
}

// A horizontal line keeps its rows at 120 DPI: the dark and the light row of a sunken line.
TEST(FrameStyleTest, ASunkenLineKeepsBothItsRows)
{
    FrameStyle style;
    const Kind line{"sunken line", [](QWidget *p) { return frame(p, QFrame::HLine | QFrame::Sunken); }};
    const QImage one = render(line, &style, 10, 10, 1.0);
    const int mid = 10 + 91 / 2;
    for (int offset = 0; offset < 4; ++offset) {
        SCOPED_TRACE(offset);
        const QImage scaled = render(line, &style, 10 + offset, 10 + offset, 1.25);
        const int dx = device(10 + offset + 50, 1.25);
        for (int row : {mid - 1, mid})
            EXPECT_EQ(scaled.pixelColor(dx, device(row + offset, 1.25)), one.pixelColor(60, row)) << row;
    }
}

} // namespace
