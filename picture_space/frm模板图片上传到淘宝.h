#pragma once
// The template picture links window: for each picture of a decoration template (gstrMBPicURL,
// pictures in the folder of gstrInputPara(1)) it shows the template's copy beside the copy in
// the user's marketplace picture space with an editable link, shows either enlarged while the
// pointer rests on it, and saves the links into the two link files of the shop-data folder
// (gstrInputPara(0) becomes "1"). Nothing in the program opens it yet.
#include "picture_space/piclinks.h"
#include "picture_space/widgets.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace picture_space {

// An image that acts as a button: a single-line border while the mouse button is down.
class ImageButton : public ClickLabel {
public:
    ImageButton(QWidget *parent, const QString &caption, const QRect &place);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A picture box: a background picture repeated over it, an image inside.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget *parent);
    void setBackground(const QPixmap &picture);
    const QPixmap &background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
};

} // namespace picture_space

class frm模板图片上传到淘宝 : public platform::Form<frm模板图片上传到淘宝> {
public:
    frm模板图片上传到淘宝();

    void Form_Load() override;
    void imgOpenDir_Click();
    void cmdClear_Click(int index);
    void cmdPaste_Click(int index);
    void cmdRefresh_Click(int index);
    void imgSavePicLink_Click();
    void imgExit_Click();
    void imgGetPicLink_Click();
    void imgMBPic_MouseMove(int index);
    void picMBPic_MouseMove(int index);
    void imgTBPic_MouseMove(int index);
    void picTBPic_MouseMove(int index);
    void txtPicURL_MouseMove(int index);
    void frmPic_DragOver(int index);
    void vscPic_Change();
    void vscPic_Scroll();

    // The header.
    QWidget *picTop;
    QLabel *labStep1;
    QLabel *labStep2;
    QLabel *labDir;
    picture_space::ImageButton *imgOpenDir;
    QLabel *labSelectPic;
    std::vector<QLabel *> labSummary; // lab01 ... lab07
    QCheckBox *chkShowAll;
    picture_space::ImageButton *imgGetPicLink;
    picture_space::ImageButton *imgHowToGet;
    picture_space::ImageButton *imgHowToUpload;
    picture_space::ImageButton *imgSavePicLink;
    picture_space::ImageButton *imgExit;

    // The cells.
    QWidget *picAllPic;
    QScrollBar *vscPic;
    QWidget *picView;
    QLabel *imgView;
    std::vector<QGroupBox *> frmPic;
    std::vector<picture_space::PictureBox *> picMBPic;
    std::vector<picture_space::ClickLabel *> imgMBPic;
    std::vector<picture_space::PictureBox *> picTBPic;
    std::vector<picture_space::ClickLabel *> imgTBPic;
    std::vector<QLabel *> labTBURL;
    std::vector<QLineEdit *> txtPicURL;
    std::vector<QPushButton *> cmdRefresh;
    std::vector<QPushButton *> cmdPaste;
    std::vector<QPushButton *> cmdClear;

    int mintMBPicView = 100;
    int mintTBPicView = 100;
    // The row of gstrMBPicURL shown in each cell.
    std::vector<qsizetype> cellRows;

private:
    void addCell(int n);
    void showEnlarged(int index, bool market);
    void hideEnlarged();
};
