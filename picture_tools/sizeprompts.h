#pragma once
// The two prompts that ask how a picture that does not fit its target area is to be treated
// before the crop dialog opens. Both work on gstrCropPara (see the crop dialog).
#include "platform/gui/form.h"

class QLabel;
class QPushButton;
class QRadioButton;

// The item-picture prompt: crop to 500 x 500 pixels (the default) or at the proposed target.
class frm宝贝图片尺寸设置 : public platform::Form<frm宝贝图片尺寸设置> {
public:
    frm宝贝图片尺寸设置();

    void Form_Load() override;
    void cmdSelect_Click();
    void cmdCancel_Click();

    QLabel *Label1;
    QRadioButton *Opt0;
    QLabel *Label3;
    QRadioButton *Opt1;
    QLabel *Label2;
    QLabel *Image1;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;
};

// The background-picture prompt: scale and crop, or tile. Its target size comes from
// gstrPicPara (1) and (2). Nothing in the program opens it.
class frm背景图片设置 : public platform::Form<frm背景图片设置> {
public:
    frm背景图片设置();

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
