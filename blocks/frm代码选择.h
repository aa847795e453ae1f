#pragma once
// The question for which kind of shop copied code is meant. OK writes the answer into the
// workspace's labCodeFor ("1" marketplace shop, "0" another platform) and sets gintDlgState
// to 1; Cancel, Esc and the close box write nothing. Every opening starts from the design
// values ("淘宝店铺" chosen).
#include "platform/gui/form.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

class frm代码选择 : public platform::Form<frm代码选择> {
public:
    frm代码选择();
    void Form_Load() override;
    void cmdYes_Click();
    void cmdCancel_Click();

    QLabel *Label1;
    QRadioButton *optTaobao;
    QRadioButton *optNotTaobao;
    QLabel *Label2;
    QPushButton *cmdYes;
    QPushButton *cmdCancel; // the cancel button: Escape presses it
};
