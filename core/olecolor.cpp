/*
 * Converts between stored 32-bit colour values and QColor. A value whose top byte is 0x80 names a
 * system colour, which is resolved from the application palette; any other value packs red, green
 * and blue into its low three bytes.
 */
#include "core/olecolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace core {

QColor systemColour(int index)
{
    // Before a QGuiApplication exists, a default-constructed palette supplies the colours.
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    switch (index) {
    case 5: return palette.color(QPalette::Base);                        // window background
    case 8: return palette.color(QPalette::Text);                        // window text
    case 7:                                                              // menu text
    case 9:                                                              // caption text
    case 18: return palette.color(QPalette::ButtonText);                 // button text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 16: return palette.color(QPalette::Dark);                       // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);   // grey text
    case 20: return palette.color(QPalette::Light);                      // button highlight
    case 21: return palette.color(QPalette::Shadow);                     // dark shadow
    case 22: return palette.color(QPalette::Midlight);                   // light
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    case 12: return palette.color(QPalette::Mid);                        // application workspace
    // Indexes without a case of their own, such as 15 or 19, get the button colour.
    default: return palette.color(QPalette::Button);                     // button face and the rest
    }
}

QColor oleColour(quint32 value)
{
    // Only the low byte picks the system colour: 0x80000005 gives index 5, which is the palette's
    // Base.
    if ((value & 0xFF000000u) == 0x80000000u)
        return systemColour(int(value & 0xFF));
    // 0x0080FF gives red 255, green 128 and blue 0; the top byte plays no part.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 oleValue(const QColor &colour)
{
    // Alpha is dropped and the top byte stays zero, so the result is never read back as a system
    // colour.
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

} // namespace core
