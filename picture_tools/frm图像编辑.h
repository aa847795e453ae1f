#pragma once
// The picture editor: one picture on a canvas under a crop frame, with overlays the user lays on
// it (two text watermarks, a text note, an inserted picture, a border). The frame's size comes
// from a list of presets or a custom size; the grab commands bracket their grab with the
// capture mode, which puts the whole frame at the viewport's corner and hides every tool.
#include "picture_tools/overlays.h"
#include "platform/gui/controls.h"
#include "platform/gui/form.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSlider;
class QTimer;
class QToolButton;

namespace platform {
class WebBrowser;
}

class frm图像编辑 : public platform::Form<frm图像编辑> {
public:
    frm图像编辑();

    void Form_Load() override;
    void Form_Resize();

    // Capture mode around every grab.
    void BeginCapture();
    void EndCapture();

    // Frame sizes, help and the watermark panel's close button.
    void cobSetSize_Click();
    void cmdOtherSize_Click();
    void cmdSetSizeYes_Click();
    void cmdSetSizeCancel_Click();
    void cmdHelp_Click();
    void cmdCloseHelp_Click();
    void picCloseHelp_Click();
    void cmdCloseWaterMark_Click();
    void txtSizeW_KeyDown(int keyCode);
    void txtSizeH_KeyDown(int keyCode);
    void picFrame_Resize();
    void vscr1_Change();

    // The overlays' style controls (index 0, 1 the watermarks, 2 the note).
    void txtWaterMark_Change(int i);
    void cobFont_Click(int i);
    void cobFontSize_Click(int i);
    void cobFontType_Click(int i);
    void cmdSetFontColor_Click(int i);
    void cmdSetBackColor_Click(int i);
    void cheUnderline_Click(int i);
    void cheStrikethru_Click(int i);
    void cheBorder_Click(int i);
    void che3DBorder_Click(int i);
    void cheBackStyle_Click(int i);
    void cmdClearText_Click(int i);
    void chePicBorder_Click();
    void cmdCloseAddText_Click();

    // Open, crop, merge and save.
    void tooPic_ButtonClick(const QString &key);
    void imgCutPic_Click();
    void imgHBPic_Click();
    void txtHeight_Change();
    void txtWidth_Change();

    // Move and zoom.
    void imgUp_Click();
    void imgDown_Click();
    void imgLeft_Click();
    void imgRight_Click();
    void imgZoomIn_Click();
    void imgZoomOut_Click();
    void sli1_Scroll();
    void sliHeight_Scroll();
    void sliWidth_Scroll();
    void imgPic_MouseDown(double x, double y);
    void imgPic_MouseMove(double x, double y);
    void imgPic_MouseUp();
    void picBack_Click();

    // The overlay tools and dragging (index 0 to 2 the labels, 3 the inserted picture).
    void imgAddWaterMark_Click();
    void imgText_Click();
    void imgSetAddPic_Click();
    void imgSetBorder_Click();
    void overlay_MouseDown(int index, double x, double y);
    void overlay_MouseMove(int index, double x, double y);
    void overlay_MouseUp(int index);

    // The advert strips.
    void imgAD_Click(int index);
    void TimerAD_Timer();

    // The size of the picture layer in twips (kept unrounded between zooms).
    QSizeF picSize() const { return mPicSize; }

    // The text of an overlay's text box (the note's box holds several lines).
    QString overlayText(int i) const;
    void setOverlayText(int i, const QString &text);
    // The key of the picture a tool button shows ("AddText", "RemoveText", ...).
    static QString buttonKey(const QToolButton *button);

    // Work area and canvas.
    QWidget *picAD1;
    QWidget *picAD2;
    platform::WebBrowser *webAD1;
    platform::WebBrowser *webAD2;
    QWidget *picFrame;
    QWidget *fraWebTools;
    QWidget *tooPic;
    QToolButton *tooOpen;
    QToolButton *tooSave;
    QPushButton *cmdHelp;
    QWidget *picPic1;
    QWidget *picPic;
    QScrollBar *vscr1;
    QLabel *img500p;
    picture_tools::OverlayPicture *imgPic;
    picture_tools::OverlayPicture *imgAddPic;
    picture_tools::OverlayPicture *imgBorder;
    picture_tools::OverlayPicture *imgMyBorder;
    std::array<picture_tools::OverlayLabel *, 3> labWaterMark{};
    platform::gui::ShapeBox *shaCut; // the crop frame
    QLabel *staPicInfo;
    QLabel *picSaveJPG;
    QToolButton *picBack;

    // Tool column.
    QComboBox *cobSetSize;
    QPushButton *cmdOtherSize;
    QLabel *labOtherSize;
    QToolButton *imgZoomOut;
    QToolButton *imgZoomIn;
    QComboBox *cobStep;
    QSlider *sli1;
    QToolButton *imgUp;
    QToolButton *imgDown;
    QToolButton *imgLeft;
    QToolButton *imgRight;
    QComboBox *cobMoveStep;
    QToolButton *imgCutPic;
    QToolButton *imgHBPic;
    QToolButton *imgAddWaterMark;
    QToolButton *imgSetBorder;
    QToolButton *imgSetAddPic;
    QToolButton *imgText;
    QCheckBox *chePicBorder;

    // Panels.
    QWidget *picSetSize;
    QLineEdit *txtSizeW;
    QLineEdit *txtSizeH;
    QLabel *labMaxWidth;
    QLabel *labMaxHeight;
    QPushButton *cmdSetSizeYes;
    QPushButton *cmdSetSizeCancel;
    QWidget *picHelp;
    std::vector<QLabel *> labHelp;
    QLabel *picCloseHelp;
    QPushButton *cmdCloseHelp;
    QWidget *picSetWaterMark;
    QPushButton *cmdCloseWaterMark;
    QWidget *picAddText;
    QPushButton *cmdCloseAddText;
    QLineEdit *txtHeight;
    QLineEdit *txtWidth;
    QSlider *sliHeight;
    QSlider *sliWidth;
    std::array<QLineEdit *, 2> txtMark{};
    QPlainTextEdit *txtNote;
    std::array<QComboBox *, 3> cobFont{};
    std::array<QComboBox *, 3> cobFontSize{};
    std::array<QComboBox *, 3> cobFontType{};
    std::array<QPushButton *, 3> cmdSetFontColor{};
    std::array<QPushButton *, 3> cmdSetBackColor{};
    std::array<QCheckBox *, 3> cheUnderline{};
    std::array<QCheckBox *, 3> cheStrikethru{};
    std::array<QCheckBox *, 3> cheBorder{};
    std::array<QCheckBox *, 3> che3DBorder{};
    std::array<QCheckBox *, 3> cheBackStyle{};
    std::array<QPushButton *, 2> cmdClearText{};

    // Advert strips.
    QWidget *Picture8 = nullptr;
    QWidget *Picture9 = nullptr;
    std::array<QToolButton *, 4> imgAD{};
    QLabel *labADPage1;
    QLabel *labADPage2;
    QTimer *TimerAD;

    // Hidden labels used as fields.
    QLabel *labImgW;
    QLabel *labImgH;
    QLabel *labOpenPath;
    QLabel *labSavePath;
    QLabel *labPicture;
    QLabel *labBorder;
    QLabel *labBorderPath;
    QLabel *labTemp;
    QLabel *labMyText;
    QLabel *labW;
    QLabel *labH;

    // Form-level state.
    qint16 mintTwipsPerPixel = 15;
    bool mblnLoaded = false;
    bool mblnCapturing = false;
    qint32 mlngSavedLayout[7][2] = {};
    bool mblnDragPic = false;
    std::array<bool, 4> mblnDrag{}; // the three labels, then the inserted picture
    // The file names the open and save dialogs hold between uses.
    QString mDia1FileName;
    QString mDia2FileName;
    // The colour the colour dialog holds: the last one chosen in it.
    quint32 mDialogColour = 0;
    // The scratch colours of the appearance change.
    quint32 mTempFore = 0;
    quint32 mTempBack = 0;

    // The outer size of the window in twips (borders and title bar included).
    int windowWidthTwips() const;
    int windowHeightTwips() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolColumn();
    void buildPanels();
    void buildHelp();
    void buildOverlayControls(QWidget *panel, int i, int top);
    void setFrameSize(int widthTwips, int heightTwips);
    void centreFrame(bool clampToCanvas);
    void bordersFollowFrame();
    void placeNotePanel();
    void centreCanvas();
    void showMaxima();
    QFont overlayFont(int i) const;
    void setOverlayFont(int i, const QFont &font, bool alsoNoteBox);
    void buildAdverts();
    void setPicGeometry(double left, double top, double width, double height);
    void centrePicture();
    void movePicture(int dx, int dy);
    void zoomTo(double width, double height);
    void showZoomOnSlider();
    QImage grabFrame();
    void pictureFromGrab(const QImage &grab);
    void fillRow(int i);
    // Take the border or the inserted picture off and put its tool back in its "add" state.
    void removeBorder();
    void removePicture();
    void placeWaterMarks(bool onlyEmpty);
    void advertArrows();
    void noteSize(QLineEdit *box, QSlider *slider, bool height);
    void openPicture();
    void savePicture();
    QSizeF mPicSize;
};
