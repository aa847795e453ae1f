#pragma once
// The goods-category manager of the hosted site: up to twenty categories renamed, reordered or
// deleted, applied by rebuilding and submitting the category tables.
#include "platform/gui/form.h"
#include "website/categoryrows.h"

#include <QPushButton>

class frm商品分类管理 : public platform::Form<frm商品分类管理> {
public:
    frm商品分类管理();
    void Form_Load() override;
    void cmdDelType_Click(int index);
    void imgMoveUp_Click(int index);
    void imgMoveDown_Click(int index);
    void cmdOK_Click();
    void cmdQuit_Click();
    void ResetTypeColors();

    std::vector<QLineEdit *> txtType;
    std::vector<QLabel *> labSN;
    std::vector<QPushButton *> cmdDelType;
    std::vector<QToolButton *> imgMoveUp, imgMoveDown;
    QPushButton *cmdOK, *cmdQuit;
    QFrame *picNetToService;

private:
    void swapRows(int from, int to);
};
