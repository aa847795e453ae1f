#pragma once
// The platform chooser: whether copied code goes to a marketplace shop ("1") or another shop
// ("0"), written into the workspace's labCodeFor. Nothing in the program opens it.
#include "platform/gui/form.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

class frmSelectCodeFor : public platform::Form<frmSelectCodeFor> {
public:
    frmSelectCodeFor();

    void Form_Load() override;
    void cmdYes_Click();
    void cmdCancel_Click();

    QLabel *Label1;
    QRadioButton *optTaobao;
    QRadioButton *optNotTaobao;
    QPushButton *cmdYes;
    QPushButton *cmdCancel;
};
