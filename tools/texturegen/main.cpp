// Paints the twenty built-in background textures of the gallery and writes them, each in its
// format and size, into the folder given as the only argument:
//   kestrune-texturegen picture_tools/textures
// The pictures are drawn from simple repeating patterns, so each tiles without a seam. GIF
// pictures use few solid colours and are written by our own small encoder (Qt writes no GIF).
//
// With --materials it writes the pictures of the stand-in's material library instead (sign
// backgrounds and animations, see materials.h):
//   kestrune-texturegen --materials tools/standin/demo-pages/mb.kestrune.example/sc01/pic
#include "gifwriter.h"
#include "materials.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTextStream>

#include <cmath>
#include <functional>

namespace {

// Returns false without opening the file when bytes is empty, which is how a failed encoder
// reaches the caller's error message. Otherwise it succeeds only when the whole array is written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// ---- the patterns ----

using Painter = std::function<void(QPainter &, int w, int h)>;

// One output picture: its file format, its size in pixels and the painter that fills it.
struct Texture {
    const char *format; // "jpg" or "gif"
    int width;
    int height;
    Painter paint;
};

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

// Cell edges come from i * w / cols, so the cells cover the picture exactly even when cols does
// not divide w: w 10 with cols 3 gives edges 0, 3, 6, 10 and widths 3, 3, 4. Colours alternate by
// the parity of i + j.
Painter checks(QColor a, QColor b, int cols, int rows)
{
    return [=](QPainter &p, int w, int h) {
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i)
                p.fillRect(QRect(i * w / cols, j * h / rows, (i + 1) * w / cols - i * w / cols,
                                 (j + 1) * h / rows - j * h / rows),
                           (i + j) % 2 ? b : a);
    };
}

// Splits the width (when vertical) or the height into count bands with the same integer edges,
// cycling through the colours: 14 bands over 98 pixels are 7 pixels each, alternating the two
// colours.
Painter stripes(QList<QColor> colours, int count, bool vertical)
{
    return [=](QPainter &p, int w, int h) {
        const int n = vertical ? w : h;
        for (int k = 0; k < count; ++k) {
            const int from = k * n / count, to = (k + 1) * n / count;
            const QColor c = colours.at(k % colours.size());
            p.fillRect(vertical ? QRect(from, 0, to - from, h) : QRect(0, from, w, to - from), c);
        }
    };
}

// Odd rows shift by half a cell. Each dot is also drawn one picture width to the left and right,
// so a dot cut by one side edge reappears at the other.
Painter dots(QColor back, QColor dot, int cols, int rows, int radius)
{
    return [=](QPainter &p, int w, int h) {
        p.fillRect(0, 0, w, h, back);
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                const double cx = (i + 0.5) * w / cols + ((j % 2) ? w / (2.0 * cols) : 0);
                const double cy = (j + 0.5) * h / rows;
                for (int dx : {-w, 0, w})
                    p.drawEllipse(QPointF(cx + dx, cy), radius, radius);
            }
    };
}

// Odd courses shift by half a brick, and i runs from -1 to perCourse so the shifted course is
// filled at both ends. Each brick is inset one pixel on every side, which leaves two-pixel mortar
// lines between neighbours. For example, w 140 with perCourse 5 gives 28-pixel bricks, shifted by
// 14 on odd courses.
Painter bricks(QColor brick, QColor mortar, int courses, int perCourse)
{
    return [=](QPainter &p, int w, int h) {
        p.fillRect(0, 0, w, h, mortar);
        for (int j = 0; j < courses; ++j) {
            const int top = j * h / courses, bottom = (j + 1) * h / courses;
            const double shift = (j % 2) ? w / (2.0 * perCourse) : 0;
            for (int i = -1; i <= perCourse; ++i) {
                const int left = int(std::round(i * double(w) / perCourse + shift));
                const int right = int(std::round((i + 1) * double(w) / perCourse + shift));
                p.fillRect(QRect(left + 1, top + 1, right - left - 2, bottom - top - 2), brick);
            }
        }
    };
}

Painter diamonds(QColor back, QColor fore, int cols, int rows)
{
    return [=](QPainter &p, int w, int h) {
        p.fillRect(0, 0, w, h, back);
        p.setPen(Qt::NoPen);
        p.setBrush(fore);
        const double cw = double(w) / cols, ch = double(h) / rows;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                // Each diamond reaches toward its cell's edge midpoints, pulled in one pixel so
                // that neighbouring diamonds stay apart.
                const double cx = (i + 0.5) * cw, cy = (j + 0.5) * ch;
                QPolygonF d;
                d << QPointF(cx, cy - ch / 2 + 1) << QPointF(cx + cw / 2 - 1, cy) << QPointF(cx, cy + ch / 2 - 1)
                  << QPointF(cx - cw / 2 + 1, cy);
                p.drawPolygon(d);
            }
    };
}

// Soft waves of colour, periodic over the picture, for the JPEG pictures.
Painter waves(QColor a, QColor b, int kx, int ky)
{
    return [=](QPainter &p, int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // t stays within 0..1, and the sine and cosine run whole periods across w and h,
                // so opposite edges meet smoothly. With kx 1 at x = w/4 and y = 0, t = 0.5 + 0.25
                // + 0.25 = 1, which is pure colour b.
                const double t = 0.5 + 0.25 * std::sin(2 * M_PI * kx * x / w) + 0.25 * std::cos(2 * M_PI * ky * y / h);
                img.setPixel(x, y, qRgb(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                                        int(a.blue() + (b.blue() - a.blue()) * t)));
            }
        p.drawImage(0, 0, img);
    };
}

// Fine grain over a base colour, as paper or linen.
Painter grain(QColor base, int amount, quint32 seed)
{
    return [=](QPainter &p, int w, int h) {
        // The fixed seed makes the grain identical on every run. d is uniform in -amount..amount
        // (for amount 10, -10..10), and the diagonals where (x + y) % 6 is 0 are darkened by
        // amount / 2. qBound keeps each channel within 0..255.
        QRandomGenerator r(seed);
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int d = int(r.bounded(2 * amount + 1)) - amount;
                const int line = ((x + y) % 6 == 0) ? -amount / 2 : 0;
                img.setPixel(x, y, qRgb(qBound(0, base.red() + d + line, 255), qBound(0, base.green() + d + line, 255),
                                        qBound(0, base.blue() + d + line, 255)));
            }
        p.drawImage(0, 0, img);
    };
}

// A tartan of translucent bands over a plain colour.
Painter plaid(QColor back, QColor band1, QColor band2, int period)
{
    return [=](QPainter &p, int w, int h) {
        p.fillRect(0, 0, w, h, back);
        QColor c1 = band1, c2 = band2;
        // Alpha 140 lets the ground show through, and bands darken each other where they cross.
        c1.setAlpha(140);
        c2.setAlpha(140);
        // Each period has a band a quarter period wide at its start and a 2-pixel line at its
        // middle: period 32 gives 8 pixels at x and a line at x + 16.
        for (int x = 0; x < w; x += period) {
            p.fillRect(x, 0, period / 4, h, c1);
            p.fillRect(x + period / 2, 0, 2, h, c2);
        }
        for (int y = 0; y < h; y += period) {
            p.fillRect(0, y, w, period / 4, c1);
            p.fillRect(0, y + period / 2, w, 2, c2);
        }
    };
}

const QList<Texture> &textures()
{
    // The list is built once, on the first call. Its order gives the file numbers, so entry 0
    // becomes back00.
    static const QList<Texture> list = {
        {"jpg", 128, 64, waves(rgb(238, 228, 206), rgb(214, 196, 160), 2, 1)},
        {"jpg", 128, 128, grain(rgb(236, 232, 222), 10, 7)},
        {"jpg", 96, 96, plaid(rgb(226, 236, 246), rgb(120, 160, 210), rgb(250, 250, 255), 32)},
        {"gif", 127, 79, dots(rgb(255, 244, 232), rgb(246, 178, 150), 6, 4, 5)},
        {"jpg", 128, 128, waves(rgb(212, 232, 214), rgb(150, 196, 160), 1, 2)},
        {"gif", 98, 48, stripes({rgb(250, 240, 200), rgb(240, 220, 160)}, 14, true)},
        {"gif", 80, 80, checks(rgb(240, 240, 240), rgb(220, 220, 220), 8, 8)},
        {"gif", 140, 72, bricks(rgb(196, 120, 96), rgb(230, 220, 210), 6, 5)},
        {"gif", 84, 90, diamonds(rgb(230, 240, 255), rgb(190, 210, 240), 6, 6)},
        {"jpg", 150, 152, grain(rgb(214, 200, 176), 14, 11)},
        {"jpg", 200, 200, plaid(rgb(246, 234, 222), rgb(200, 90, 80), rgb(90, 120, 80), 50)},
        {"jpg", 240, 163, waves(rgb(250, 236, 240), rgb(220, 170, 190), 3, 1)},
        {"jpg", 221, 177, grain(rgb(200, 214, 226), 12, 23)},
        {"jpg", 112, 97, waves(rgb(250, 250, 236), rgb(226, 220, 170), 1, 1)},
        {"gif", 133, 120, stripes({rgb(236, 246, 236), rgb(210, 232, 210), rgb(236, 246, 236), rgb(190, 220, 190)}, 20,
                                  false)},
        {"gif", 66, 66, dots(rgb(240, 236, 255), rgb(170, 150, 220), 3, 3, 6)},
        {"gif", 40, 91, stripes({rgb(255, 250, 236), rgb(250, 226, 190), rgb(244, 206, 160)}, 13, false)},
        {"gif", 150, 150, checks(rgb(255, 236, 236), rgb(250, 210, 210), 10, 10)},
        {"gif", 91, 88, diamonds(rgb(250, 248, 230), rgb(230, 214, 150), 7, 8)},
        {"jpg", 100, 91, plaid(rgb(232, 226, 246), rgb(140, 120, 190), rgb(255, 255, 255), 25)},
    };
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // --materials is accepted only as the first of exactly two arguments. Any form other than that
    // or a single folder argument prints the usage and exits with 2.
    const bool materials = argc == 3 && QLatin1String(argv[1]) == QLatin1String("--materials");
    if (argc != 2 && !materials) {
        QTextStream(stderr) << "usage: kestrune-texturegen [--materials] <folder>\n";
        return 2;
    }
    // The folder is always the last argument. It is created with its parents when missing, and
    // exit code 1 reports that this failed.
    const QDir dir(QString::fromLocal8Bit(argv[argc - 1]));
    if (!dir.exists() && !QDir().mkpath(dir.path()))
        return 1;
    if (materials) {
        // Stops at the first material that cannot be written, including one whose bytes came out
        // empty.
        for (const texturegen::MaterialFile &m : texturegen::materials()) {
            if (!writeFile(dir.filePath(m.name), m.data)) {
                QTextStream(stderr) << "cannot write " << dir.filePath(m.name) << "\n";
                return 1;
            }
        }
        return 0;
    }
    int i = 0;
    for (const Texture &t : textures()) {
        // The white fill gives a defined ground under anything a pattern leaves unpainted.
        QImage img(t.width, t.height, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            // Antialiasing is used only for JPEG, so GIF pictures keep hard edges of a few solid
            // colours and stay within encodeGif's limit of 256.
            p.setRenderHint(QPainter::Antialiasing, QLatin1String(t.format) == QLatin1String("jpg"));
            t.paint(p, t.width, t.height);
        }
        // The name is back, then the index padded to two digits, then the format: entry 3, a gif,
        // becomes back03.gif.
        const QString path = dir.filePath(QStringLiteral("back%1.%2").arg(i, 2, 10, QLatin1Char('0')).arg(QLatin1String(t.format)));
        // GIF pictures go through encodeGif, while JPEG uses Qt's writer at quality 90.
        const bool ok = QLatin1String(t.format) == QLatin1String("gif") ? writeFile(path, texturegen::encodeGif(img)) : img.save(path, "JPG", 90);
        if (!ok) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return 1;
        }
        ++i;
    }
    return 0;
}
