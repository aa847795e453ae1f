#pragma once
// The sub-categories of the current goods category of the hosted site: up to fifteen names with
// their links, applied as region 25's table and submitted.
#include "platform/gui/form.h"
#include "website/categoryrows.h"

#include <QPushButton>

class frm商品分类设置 : public platform::Form<frm商品分类设置> {
public:
    frm商品分类设置();
    void Form_Load() override;
    void cmdClearURL_Click(int index);
    void imgMoveUp_Click(int index);
    void imgMoveDown_Click(int index);
    void cmdOK_Click();
    void cmdQuit_Click();
    void ResetTypeColors();

    std::vector<QLineEdit *> txtType, txtURL;
    std::vector<QLabel *> labSN;
    std::vector<QPushButton *> cmdClearURL;
    std::vector<QToolButton *> imgMoveUp, imgMoveDown;
    QPushButton *cmdOK, *cmdQuit;
    QFrame *picNetToService;

private:
    void swapRows(int from, int to);
};
