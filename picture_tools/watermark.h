#pragma once
// The upload watermark and border settings: the one-row table "UploadWaterMarkAndBorder" of
// wab.dat in the user folder (20 fields), the copies of the watermark picture
// ("watermark." + its type) and the border picture ("border.gif") beside it, and the rules both
// the settings window and the compression worker apply: where an overlay sits, how a font style
// text changes a font, and how a picture is fitted into the 600 × 600-pixel upload size.
#include "core/strarray.h"

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace picture_tools::watermark {

inline constexpr int kFieldCount = 20;
// Field positions of the settings row.
enum Field : int {
    fText = 0, fFontName, fFontSize, fFontStyle, fForeColour, fBackColour, fTransparent, fBorder,
    f3DBorder, fUnderline, fStrikethru, fTextH, fTextV, fPicH, fPicV, fPicBorder, fPic3DBorder,
    fPicOn, fPicType, fBorderOn,
};

QString tableName();              // "UploadWaterMarkAndBorder"
QString settingsFile();           // gstrUserPath + "/wab.dat"
QString watermarkCopy(const QString &type); // gstrUserPath + "/watermark." + type
QString borderCopy();             // gstrUserPath + "/border.gif"

// The record text of one settings row: each field followed by "</F>", then "<//R>" + the table
// name + "<///T>". Fields are written as they are.
QString recordText(const QStringList &fields);
// Enciphers the row with the program's file key and replaces wab.dat by a sibling temporary
// file and a rename (the bytes are those of the whole enciphered record); a damaged wab.dat is
// kept beside it first (name + ".damaged"). Fails with a numbered file error, the old file then
// untouched.
void writeSettings(const QStringList &fields);
// Row 0 of the settings table; nothing when the file is missing or holds no such table (cell
// (0, 0) "null"). A shorter row is padded with empty fields, which callers skip as values that
// do not convert.
std::optional<QStringList> readSettings();
// True when wab.dat holds something that is no settings row (a file cut short or written over in
// part): damaged, not missing. A missing or empty file is no damage.
bool settingsDamaged();

// The last three characters of a chosen picture file's name, "" for an empty name.
QString pictureType(const QString &path);

// Margin of the placing rule, in twips.
inline constexpr double kMarginTwips = 300;
// Alignment code: 0 left/top, 1 centre, 2 right/bottom; anything else leaves the place.
// The new offset (twips) of an item of size `item` inside an area of size `area`, or nothing.
std::optional<double> placeOffset(int code, double area, double item);
// The alignment code of a field value ("0", "1", "2"; anything else -1).
int alignmentCode(const QString &field);
// The alignment code of a list text: "左对齐"/"顶端对齐" 0, "居中对齐" 1, "右对齐"/"底端对齐" 2
// (the text trimmed); anything else -1.
int alignmentCodeOfText(const QString &text);

// The font style rule: "常规" bold and italic off; "斜体" italic on; "粗体" bold on; "粗斜体"
// both on; any other text (trimmed before comparing) changes nothing.
void applyFontStyle(QFont &font, const QString &style);

// The size, in twips, that a picture of W × H twips takes when fitted into 9000 × 9000 twips
// keeping its proportions and never enlarged (fractions kept; the caller takes whole parts).
QSizeF fitIntoUploadSize(double W, double H);

// A field read as a number; nothing when it does not convert.
std::optional<double> fieldNumber(const QString &field);

} // namespace picture_tools::watermark
