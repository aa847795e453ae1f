#pragma once
// The picture editor's rules that need no window: the crop-frame size list, the check of a
// custom frame size, the font lists, the advert addresses and the measures of the size panel.
#include <QSize>
#include <QString>
#include <QList>
#include <QStringList>

#include <optional>

namespace picture_tools::editor {

// The entries of the size list; the last one opens the custom-size panel.
const QStringList &SizeEntries();
inline constexpr int kOtherSizeEntry = 16;
inline constexpr int kStartSizeEntry = 3;
// The frame of a preset entry (0 to 15) in pixels; nothing for any other entry.
std::optional<QSize> PresetSize(int entry);

// The overlay font sizes and styles.
const QStringList &FontSizeEntries();
const QStringList &FontTypeEntries();
// The bold and italic of a style entry (surrounding spaces ignored); nothing for other texts.
struct FontType {
    bool bold = false;
    bool italic = false;
};
std::optional<FontType> ReadFontType(const QString &entry);
// The style entry that shows a font's bold and italic.
QString FontTypeEntry(bool bold, bool italic);

// The screen fonts the overlays offer: every name, in the given order, except those whose upper
// case holds "CPI" or "POINT".
QStringList OverlayFonts(const QStringList &screenFonts);

// The address of an advert strip page ("picedit1.html" or "picedit2.html").
QString AdvertAddress(const QString &page, const QString &userId, const QString &hostLabel, const QString &version);

// The largest custom side shown under the size boxes: (window measure - margin) / 15 as a
// single-precision number in its shortest form ("1010", "686.6667").
QString MaximumText(int windowTwips, int marginTwips);
inline constexpr int kMaxWidthMargin = 330;
inline constexpr int kMaxHeightMargin = 885;

// The check of a custom size: the trimmed entries against the shown maxima. Either the fault
// text (each fault ends with "；") or the accepted sides in whole pixels (halves to even).
struct CustomSize {
    QString fault;
    qint32 width = 0;
    qint32 height = 0;
    QString widthText;  // the trimmed entries, as the size label shows them
    QString heightText;
};
CustomSize CheckCustomSize(const QString &width, const QString &height, const QString &maxWidth,
                           const QString &maxHeight);
// The one message of a refused custom size.
QString CustomSizeMessage(const QString &fault);
// The size label of a custom size.
QString CustomSizeLabel(const QString &width, const QString &height);

// ---- open, save and the note's size ----

// The preset that fits a picture's shape: 450x600 for a tall one, 600x450 for a wide one,
// 600x600 for a square.
int ShapeEntry(int width, int height);

// The name the save dialog proposes from the name it held: cut before its last "." when it is
// longer than three characters and holds one.
QString ProposedSaveName(const QString &previous);
// The chosen name with ".jpg" appended unless its last four characters are ".jpg" in any case.
QString JpegFileName(const QString &chosen);
// The save's bitmap work file: "~temp.tmp" in the folder TEMP names when it is one, else in the
// installation folder's "data".
QString SaveWorkFile(const QString &tempVariable);

// The message of a failed step: "错误：" + number + CR CR + text.
QString ErrorMessage(int number, const QString &text);

// The note's millimetre box: the messages it shows, the text it ends with (each refused text
// loses its last character and is checked again) and the size in twips of the accepted whole
// millimetres (nothing when the text ends empty). A negative number counts as 0; one beyond
// 32 bits as above 158.
struct Millimetres {
    QStringList messages;
    QString text;
    std::optional<int> twips;
};
Millimetres CheckMillimetres(const QString &text, bool height);
inline constexpr int kNoteMaximumMillimetres = 158;
inline constexpr double kTwipsPerMillimetre = 56.7;

// A move step in twips from the step list's text (floor(mm x 56.7)); nothing unless positive.
std::optional<int> MoveStep(const QString &text);
// A zoom factor from the factor list's text; nothing unless positive.
std::optional<double> ZoomFactor(const QString &text);
// The largest side in pixels a zoom may give the picture.
inline constexpr double kMaximumPictureSide = 20000;

// ---- advert strips ----

// The page of a strip from its browser's offset: floor(|offset| / step) + 1.
int AdvertPage(int offsetTwips, int stepTwips);
inline constexpr int kAdvertStep1 = 2115;
inline constexpr int kAdvertStep2 = 1830;
inline constexpr int kAdvertStart = -30;

// The help panel's ten lines (a line and its continuation), title first.
const QList<QStringList> &HelpLines();
// The note under the watermark boxes.
QString WaterMarkNote();

} // namespace picture_tools::editor
