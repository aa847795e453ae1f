/*
 * Defines the ten named fields of the main window with their design values, and builds imgBack's
 * design picture. resetAll and unbindAll act on all ten fields at once.
 */
#include "core/mainform.h"

#include <QColor>

namespace core::mainform {
namespace {
// The design text is rebuilt from the literal at each call, so every reader gets a fresh copy.
std::function<QString()> text(const char16_t *design)
{
    return [design] { return QString::fromUtf16(design); };
}
} // namespace

TextField labDownDirFlag{text(u"0")};
TextField labTBShopURL{text(u"")};
TextField labLoadShopMB{text(u"0")};
TextField labRotation{text(u"0")};
TextField labUploadJM{text(u"0")};
TextField labUploadWatermarkBorder{text(u"0")};
TextField labZipPicPath{text(u"")};
TextField labReg{text(u"0")};
// The design picture is generated anew whenever the design value is needed, and it comes out
// identical each time.
PictureField imgBack{[] { return backPatternPicture(); }};
VisibleField picNetToService{[] { return false; }};

QImage backPatternPicture()
{
    // Light grey speckles: the greys 211, 243, 252 and 255 mixed irregularly, mostly the light
    // ones, drawn from a fixed sequence so that the picture is the same at every start.
    constexpr int side = 80;
    QImage img(side, side, QImage::Format_RGB32);
    // With a fixed seed the sequence, and so the picture, is the same on every call.
    quint32 state = 0x2545F491u;
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < side; ++x) {
            state = state * 1664525u + 1013904223u;
            // The top four bits give 16 equally likely values. 1 of them maps to grey 211, 3 to
            // 243, 5 to 252 and 7 to 255.
            const quint32 r = (state >> 24) % 16;
            const int grey = r < 1 ? 211 : r < 4 ? 243 : r < 9 ? 252 : 255;
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return img;
}

void resetAll()
{
    // For a bound field, reset writes the design value through the control; for an unbound one it
    // drops the held value.
    for (TextField *f : {&labDownDirFlag, &labTBShopURL, &labLoadShopMB, &labRotation, &labUploadJM,
                         &labUploadWatermarkBorder, &labZipPicPath, &labReg})
        f->reset();
    imgBack.reset();
    picNetToService.reset();
}

void unbindAll()
{
    // unbind drops the control link and any held value, so every field reads its design value
    // afterwards.
    for (TextField *f : {&labDownDirFlag, &labTBShopURL, &labLoadShopMB, &labRotation, &labUploadJM,
                         &labUploadWatermarkBorder, &labZipPicPath, &labReg})
        f->unbind();
    imgBack.unbind();
    picNetToService.unbind();
}

} // namespace core::mainform
