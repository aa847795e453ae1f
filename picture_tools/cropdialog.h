#pragma once
// The crop dialog: fits a picture that a block editor chose into the editor's target area. The
// picture lies in a work area under a red dotted frame of exactly the target size; the user
// scales, moves and turns it, may lay a background under it, previews what the frame holds, and
// on confirmation the frame's content becomes a JPEG at the path the caller names.
// Request and result travel in gstrCropPara: (0) caller code, (1) "1" once the JPEG is
// written, (2)/(3) target width/height in pixels, (4) the chosen picture file, (5) the JPEG.
#include "core/dibprocess.h"
#include "picture_tools/cropcanvas.h"
#include "platform/gui/form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QSlider;
class QToolButton;

class frm图像剪裁 : public platform::Form<frm图像剪裁> {
public:
    frm图像剪裁();

    void Form_Load() override;

    // Preview and result.
    void imgView_Click();
    void imgCancelView_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The tools.
    void imgZoomIn_Click();
    void imgZoomOut_Click();
    void sli1_Change();
    void imgLeft_Click();
    void imgRight_Click();
    void imgUp_Click();
    void imgDown_Click();
    void imgPic_MouseDown(Qt::MouseButtons button, double x, double y);
    void imgPic_MouseMove(Qt::MouseButtons button, double x, double y);
    void imgPic_MouseUp(Qt::MouseButtons button, double x, double y);
    void scrH_Change();
    void scrW_Change();
    void cmdLeft_Click();
    void cmdRight_Click();
    void imgAutoFit_Click();
    void imgNotAutoFit_Click();
    void imgSelectBack_Click();
    void imgDelBack_Click();

    // The gallery puts the chosen background picture into the tile holder imgBack(0).
    void setBackPicture(const QImage &picture);

    // Controls.
    QLabel *picTitle;
    QLabel *labTitle;
    QToolButton *cmdLeft;
    QToolButton *cmdRight;
    QToolButton *imgAutoFit;
    QToolButton *imgNotAutoFit;
    QToolButton *imgZoomOut;
    QToolButton *imgZoomIn;
    QComboBox *cobStep;
    QSlider *sli1;
    QToolButton *imgLeft;
    QToolButton *imgRight;
    QToolButton *imgUp;
    QToolButton *imgDown;
    QComboBox *cobMoveStep;
    QToolButton *imgSelectBack;
    QToolButton *imgDelBack;
    QToolButton *imgView;
    QToolButton *imgCancelView;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QWidget *picFrame;
    picture_tools::CropCanvas *picPic;
    QScrollBar *scrH;
    QScrollBar *scrW;
    QLabel *picWaiting;
    // Hidden fields: the reference size of the slider and the geometry kept by the fit toggle.
    QLabel *labImgW;
    QLabel *labImgH;
    QLabel *labW;
    QLabel *labH;
    QLabel *labL;
    QLabel *labT;

    // The quarter-turn counter (-3 ... 3) and the drag flag.
    int mintTurns = 0;
    bool mblnDragging = false;
    // The rotation; its progress signals run while a turn is under way.
    core::cDIBProcess mProcess;

private:
    void centrePicture();
    void zoom(bool in);
    // Puts the slider where the picture's size stands, without moving the picture.
    void showSizeOnSlider();
    void move(double dx, double dy);
    void turn(int step, QToolButton *button);
    void TileBackground();
    void clearTiles();
};
