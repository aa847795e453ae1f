#pragma once
// The oversize-picture choice: tells the user the size of the area a picture is too large for
// (gstrPicPara (1) and (2), in pixels) and offers to scale it down and crop it (the crop dialog
// opens once this dialog has closed) or to stretch it to the area (the dialog only closes).
// Nothing in the program opens it yet.
#include "platform/gui/form.h"

class QLabel;
class QPushButton;
class QRadioButton;

class frm前景图片设置 : public platform::Form<frm前景图片设置> {
public:
    frm前景图片设置();

    void Form_Load() override;
    void cmdSelect_Click();
    void cmdCancel_Click();

    QLabel *Label1;
    QRadioButton *Opt1;
    QRadioButton *Option2;
    QLabel *Label2;
    QLabel *Image1;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;
};
