#include "core/mainform.h"

#include <QColor>

namespace core::mainform {
namespace {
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
PictureField imgBack{[] { return backPatternPicture(); }};
VisibleField picNetToService{[] { return false; }};

QImage backPatternPicture()
{
    // Squares of 8 pixels in two light greys, as a transparent background is usually drawn.
    QImage img(80, 80, QImage::Format_RGB32);
    const QRgb light = qRgb(0xF0, 0xF0, 0xF0);
    const QRgb dark = qRgb(0xD8, 0xD8, 0xD8);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = ((x / 8 + y / 8) % 2) ? dark : light;
    }
    return img;
}

void resetAll()
{
    for (TextField *f : {&labDownDirFlag, &labTBShopURL, &labLoadShopMB, &labRotation, &labUploadJM,
                         &labUploadWatermarkBorder, &labZipPicPath, &labReg})
        f->reset();
    imgBack.reset();
    picNetToService.reset();
}

void unbindAll()
{
    for (TextField *f : {&labDownDirFlag, &labTBShopURL, &labLoadShopMB, &labRotation, &labUploadJM,
                         &labUploadWatermarkBorder, &labZipPicPath, &labReg})
        f->unbind();
    imgBack.unbind();
    picNetToService.unbind();
}

} // namespace core::mainform
