#pragma once
// The size prompt of the picture slot dialogs: a picture that does not fit its slot's area is
// either cropped in the crop dialog (the recommended choice) or stretched to the area. Works on
// gstrCropPara: (2)/(3) the target size; (1) becomes "2" for stretching, the crop dialog's "1"
// after a crop, and stays "0" when the prompt or the crop dialog is cancelled.
#include "platform/gui/form.h"

class QLabel;
class QPushButton;
class QRadioButton;

class frm图片尺寸设置 : public platform::Form<frm图片尺寸设置> {
public:
    frm图片尺寸设置();

    void Form_Load() override;
    void cmdSelect_Click();
    void cmdCancel_Click();

    // The question with the target size.
    static QString question(const QString &width, const QString &height);
    // The window the recommended choice opens.
    static QString cropDialogName();

    QLabel *Label1;
    QRadioButton *Opt1;
    QRadioButton *Option2;
    QLabel *Label2;
    QLabel *Image1;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;
};
