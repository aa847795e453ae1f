#pragma once
// The sign-up window's picture code (captcha): four characters drawn at random, each on its own
// label with its own font, size, place, weight and colour, over a background colour and a
// pattern picture shifted at random. Every draw goes through core::GetRandomNumber.
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

namespace shell::captcha {

// The characters a code is drawn from: no 0, 1, 7, i, j, l, o, I, J, L, O.
inline constexpr const char16_t *kCharacters = u"2345689abcdefghkmnpqrstuvwxyzABCDEFGHKMNPQRSTUVWXYZ";
inline constexpr int kLength = 4;

struct Label {
    QString character;
    QString font;
    int points = 0;
    int left = 0; // twips inside the area
    int top = 0;
    bool bold = false;
    QColor colour;
};

struct Drawing {
    QString code;
    int imageLeft = 0; // twips: the pattern picture's place inside the area
    int imageTop = 0;
    QColor background;
    std::array<Label, kLength> labels;
};

// Sizes in twips of the picture area and of the pattern picture.
struct Area {
    int width = 0;
    int height = 0;
    int imageWidth = 0;
    int imageHeight = 0;
};

// The size in twips of label `index` once it shows the character in that font and size.
using Measure = std::function<QSize(int index, const QString &character, const QString &font, int points)>;

// Draws a new code and its look, in this order: the four characters; the pattern's left and
// top; the background colour; then for each label its font, size, left, top, weight and colour.
// A text colour equal to the background becomes black.
Drawing draw(const Area &area, const Measure &measure);

enum class Match { None, Ok, Wrong };
// The live comparison: only a typed text of the code's length is compared, ignoring case.
Match compare(const QString &typed, const QString &code);

// The pattern picture behind the characters (562 x 221 pixels): thin lines and dots over a
// transparent ground, so the background colour shows through.
QPixmap pattern();
// The small tick and cross beside the captcha box.
QPixmap tick();
QPixmap cross();

} // namespace shell::captcha
