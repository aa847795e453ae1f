#pragma once
// The upload watermark and border settings window: a text watermark, a picture watermark and a
// border picture shown on a 600 × 450-pixel preview and stored in wab.dat in the user folder,
// with copies of the chosen pictures beside it. No other window opens it.
#include "platform/gui/form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace picture_tools {
class OverlayLabel;
class OverlayPicture;
}

class frm水印设置 : public platform::Form<frm水印设置> {
public:
    frm水印设置();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    void txtWaterMark_Change();
    void cmdClearText_Click();
    void cobFont_Click();
    void cobFontSize_Click();
    void cobFontType_Click();
    void cmdSetFontColor_Click();
    void cmdSetBackColor_Click();
    void cheBackStyle_Click();
    void cheBorder_Click();
    void che3DBorder_Click();
    void cheUnderline_Click();
    void cheStrikethru_Click();
    void cobLevel_Click();
    void cobVertical_Click();
    void cobPicLevel_Click();
    void cobPicVertical_Click();
    void chePicBorder_Click();
    void chePic3DBorder_Click();
    void cmdInputWaterPic_Click();
    void cmdCancelWaterPic_Click();
    void cmdBorder_Click();
    void cmdCancelBorder_Click();
    // True when the settings and the chosen pictures were stored.
    bool cmdSave_Click();
    void cmdQuit_Click();

    // The window counts as changed while the save button is enabled.
    bool isChanged() const;

    QWidget *Picture2;
    QLineEdit *txtWaterMark;
    QPushButton *cmdClearText;
    QComboBox *cobFont;
    QComboBox *cobFontSize;
    QComboBox *cobFontType;
    QPushButton *cmdSetFontColor;
    QPushButton *cmdSetBackColor;
    QCheckBox *cheBackStyle;
    QCheckBox *cheBorder;
    QCheckBox *che3DBorder;
    QCheckBox *cheUnderline;
    QCheckBox *cheStrikethru;
    QComboBox *cobLevel;
    QComboBox *cobVertical;
    QWidget *Picture3;
    QPushButton *cmdInputWaterPic;
    QPushButton *cmdCancelWaterPic;
    QComboBox *cobPicLevel;
    QComboBox *cobPicVertical;
    QCheckBox *chePicBorder;
    QCheckBox *chePic3DBorder;
    QPushButton *cmdBorder;
    QPushButton *cmdCancelBorder;
    QLabel *Label3;
    QWidget *picSetWaterMark;
    picture_tools::OverlayPicture *imgBorder;
    picture_tools::OverlayPicture *imgWaterMark;
    picture_tools::OverlayLabel *labWaterMark;
    QPushButton *cmdSave;
    QPushButton *cmdQuit;
    // Invisible state labels.
    QString labPicWatermark = QStringLiteral("0");
    QString labBorder = QStringLiteral("0");
    QString labPicWaterPath;
    QString labBorderPath;

private:
    void changed();
    void placeText();
    void placePicture();
    void placeItem(QWidget *item, QComboBox *horizontal, QComboBox *vertical);
    // The file dialog of the two picture buttons; the picture loaded from the chosen file, or
    // nothing (cancelled, or the file is no readable picture, which is reported).
    bool choosePicture(const QString &filter, QString &path, QImage &picture);
    QStringList fields() const;
    void copyChosen(const QString &source, const QString &target);
};
