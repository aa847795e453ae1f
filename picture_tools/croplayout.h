#pragma once
// The arithmetic of the crop dialog and its prompts, without a window: the crop frame from the
// target size, the work area that grows around a large frame, fitting, centring and reducing
// the picture, the background tiles, the zoom and move steps, the quarter-turn counter, the
// quarter turn itself and the work files. Sizes and positions are twips; a target pixel is 15
// twips whatever the screen.
#include <QSizeF>
#include <QString>

#include <optional>

namespace core {
class cDIBProcess;
class cDIBSection1;
} // namespace core

namespace picture_tools {

inline constexpr int kTargetTwipsPerPixel = 15;
// The crop frame's design side: 150 pixels.
inline constexpr double kDesignFrameSide = 2250;
// The margin the work area keeps around a frame that does not fit the viewport.
inline constexpr double kWorkAreaMargin = 60;
// Twips to the millimetre for the move step.
inline constexpr double kTwipsPerMillimetre = 56.7;

// A text (surrounding spaces removed) as a number; nothing when it is not one.
std::optional<double> ReadNumber(const QString &text);

// One side of the crop frame from a target text in pixels: its whole number x 15. A text that
// is not a number, or a target of zero or below, keeps the design side.
double FrameSide(const QString &targetPixels);

// One axis of the work area. It grows to frame + 60 only when work area - 60 is less than the
// frame; then its scroll bar is enabled with maximum = work area - viewport (a whole number).
struct WorkAxis {
    double work = 0;
    bool scroll = false;
    int maximum = 0;
};
WorkAxis GrowWorkArea(double work, double viewport, double frame);

// Where something of size inner stands centred in outer.
inline double Centred(double outer, double inner) { return (outer - inner) / 2; }

// A picture that is larger than the frame shrinks proportionally, width first, then height;
// it is never enlarged. Sizes to the nearest whole twip.
QSizeF ShrinkToFit(QSizeF picture, QSizeF frame);

// A turned picture more than twice the frame: in a frame taller than wide only the height is
// compared with twice the frame's height, otherwise only the width with twice its width; the
// picture is then reduced proportionally to that. Sizes to the nearest whole twip.
QSizeF ReduceTurned(QSizeF picture, QSizeF frame);

// The slider's size: the reference size (whole numbers read from the label texts) x
// (value + 100) / 100.
QSizeF SliderSize(const QString &referenceWidth, const QString &referenceHeight, int value);

// The tiles along one axis of the frame: tile side t, frame side f. A tile at least as large as
// the frame gives one tile cut to the frame; otherwise as many tiles as fit, and one more cut to
// what is left when they do not fill the frame exactly. An empty tile gives no tiles.
struct TileAxis {
    qint64 count = 0;
    double last = 0; // the side of the last tile
    bool cut = false; // the last tile is cut
};
TileAxis TileAlong(double tile, double frame);

// The zoom factor of a step text (surrounding spaces removed); nothing unless a positive number.
std::optional<double> ZoomFactor(const QString &step);
// The move distance of a step text in millimetres: the whole part (downwards) of step x 56.7
// twips; nothing unless a number.
std::optional<double> MoveDistance(const QString &step);

// The quarter-turn counter after one more turn (step -1 left, +1 right): -4 and 4 become 0.
int NextTurns(int turns, int step);

// Turns a bitmap by turns x 90 degrees (positive clockwise) in place; pixels the turn leaves
// uncovered are black. Turns of 0 leave it as it is.
void TurnBitmap(std::shared_ptr<core::cDIBSection1> &bitmap, int turns, core::cDIBProcess &process);

// The quarter turn of a picture file: loads it afresh, copies it, turns the copy and writes it
// as a bitmap file to output. False when the file cannot be read or the result not written.
bool TurnPictureFile(const QString &source, int turns, const QString &output, core::cDIBProcess &process);

// The work files: the preview's "~temp.tmp" in the system's temporary folder (TEMP, else the
// usual one) when that folder exists, otherwise in the program's "\Data"; the confirmation's
// "\temp\~temp.tmp" and the turned picture "savepic.bmp" in the user's folder.
QString PreviewWorkFile();
QString ConfirmWorkFile();
QString TurnedPictureFile();

// The questions of the two prompts.
QString ItemPromptQuestion(const QString &width, const QString &height);
QString BackPromptQuestion(const QString &width, const QString &height);

} // namespace picture_tools
