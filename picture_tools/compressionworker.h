#pragma once
// The upload compression worker: fits one picture into 600 × 600 pixels without enlarging it,
// turns it by the quarter turns the main window's labRotation names, lays the upload watermark
// and border settings over it when labUploadWatermarkBorder is "1", flattens its canvas into
// "temp.jpg" (quality 95) in the user folder and closes itself. It takes its inputs from the
// main window's named fields and hands back nothing but the file. No other window opens it.
#include "core/dibsection1.h"
#include "platform/gui/form.h"

#include <QImage>
#include <QRectF>

#include <memory>

class QLabel;
class QTimer;

namespace picture_tools {
class OverlayLabel;
class OverlayPicture;
}

class frm图像压缩 : public platform::Form<frm图像压缩> {
public:
    frm图像压缩();
    ~frm图像压缩() override;

    void Form_Load() override;
    void LoadCanvas(const QString &path);
    void ShowSourceCopy();
    void RotatePreview(float angle, quint32 backColour);
    void Timer1_Timer();

    // The canvas and its layers, top layer last. Geometry is kept in twips (15 to the pixel).
    QWidget *picPic;
    picture_tools::OverlayPicture *imgPic;
    picture_tools::OverlayPicture *imgBorder;
    picture_tools::OverlayPicture *imgWaterMark;
    picture_tools::OverlayLabel *labWaterMark;
    // Hidden: receives the turned picture (its persistent image).
    QLabel *picPreview;
    QImage picPreviewImage;
    // Hidden: its background colour fills what the turn leaves uncovered.
    quint32 picBackColor = 0;
    QTimer *Timer1;

    float msngAngle = 0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The rectangle of a layer in twips; the widget follows it in pixels.
    void setTwips(QWidget *w, QRectF &rect, const QRectF &value);
    void grabCanvas();
    void applyWatermarkSettings();

    QRectF m_picPic, m_imgPic, m_imgBorder, m_imgWaterMark, m_labWaterMark, m_picPreview;
    std::shared_ptr<core::cDIBSection1> mdibSource, mdibCopy, mdibRotated;
    bool m_painted = false;
};
