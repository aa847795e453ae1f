#pragma once
// Colour values as the program stores them: red + 256 × green + 65536 × blue for a chosen
// colour, or a system colour with the top bit set (0x80000000 + the system colour's index),
// which reads negative as a signed 32-bit number.
#include <QColor>
#include <QtGlobal>

namespace core {

// The system colour of an index (5 the window background, 8 the window text, ...), from the
// application's palette.
QColor systemColour(int index);
// The colour a value stands for, system colours resolved.
QColor oleColour(quint32 value);
// The value of a chosen colour.
quint32 oleValue(const QColor &colour);
// The window background system colour (&H80000005).
inline constexpr quint32 kSystemWindowColour = 0x80000005u;

} // namespace core
