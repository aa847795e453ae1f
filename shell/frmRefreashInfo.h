#pragma once
// The tip after the site window's refresh: how to see changes that do not show yet. Ticking
// "don't show again" stores "1" in the user's settings.
#include "platform/gui/form.h"
#include "platform/gui/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

class frmRefreashInfo : public platform::Form<frmRefreashInfo> {
public:
    frmRefreashInfo();

    void Form_Load() override;
    void cmdYes_Click();

    platform::gui::PictureBox *Picture1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QCheckBox *chkIKnow;
    QPushButton *cmdYes;
};
