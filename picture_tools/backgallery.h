#pragma once
// The background gallery: twenty built-in textures in a scrolling panel and a browse command for
// a picture of the user's own. The crop dialog opens it modally to choose the picture that its
// background tiles repeat.
//
// Hand-off gstrImgPara: (0) the mode, "1" to put the choice into the crop dialog's tile holder
// imgBack(0), "2" or "3" for a file: a built-in picture is written as a JPEG of quality 95 at the
// path in (2), an own file of at most about 500 KB is handed back by its path in (2). (1) is "0"
// on entry, "1" once something was handed over and "0" after Cancel; the close box and any
// other mode leave it alone.
#include "platform/gui/controls.h"
#include "platform/gui/form.h"

#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>
#include <vector>

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace picture_tools {

// One built-in texture: its resource, format and place in the panel (pixels).
struct GalleryTexture {
    QString resource;
    const char *format;
    QRect place;
};
inline constexpr int kGalleryCount = 20;
const std::vector<GalleryTexture> &GalleryTextures();

// The selection frame around a picture: 3 pixels out from its left and top edges and 7 larger.
QRect SelectionFrame(const QRect &picture);

// An own file's size in the unit of the limit: bytes / 1024 - 1, rounded half to even.
qint64 OwnFileSizeUnits(qint64 bytes);
// True when an own file of that length may be handed back in a file mode (at most 500 units).
bool OwnFileAccepted(qint64 bytes);
// The message for an own file over the limit.
QString OwnFileTooLargeMessage(const QString &path);

// A gallery picture: reports clicks and double clicks with its element number.
class GalleryImage : public QLabel {
public:
    GalleryImage(QWidget *parent, int index) : QLabel(parent), m_index(index) {}
    std::function<void(int)> clicked;
    std::function<void(int)> doubleClicked;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_index;
    bool m_pressed = false;
};

} // namespace picture_tools

class frm选择背景 : public platform::Form<frm选择背景> {
public:
    frm选择背景();

    void imgBack_Click(int index);
    void imgBack_DblClick(int index);
    void Vsc_Change();
    void Vsc_Scroll();
    void cmdOK_Click();
    void cmdSearch_Click();
    void cmdCancel_Click();

    QLabel *labHelp;
    QWidget *Picture2;
    QWidget *picBox;
    std::vector<picture_tools::GalleryImage *> imgBack;
    platform::gui::ShapeBox *Sha; // the selection frame
    QLabel *labSelectIndex;
    QScrollBar *Vsc;
    QLabel *picSave;
    QLabel *labMyPic;
    QLineEdit *txtMyPicPath;
    QPushButton *cmdSearch;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    // Puts a picture into the crop dialog's tile holder, reports success and closes.
    void handToCropDialog(const QImage &picture);
};
