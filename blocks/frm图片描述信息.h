#pragma once
// The caption under one item picture of an item-detail page. Hand-off: gstrPagePara(0) the
// picture's number, (1) the ten captions, each followed by "{,}"; confirmed, (1) holds exactly
// ten captions and gintDlgState is 1. Closing any other way changes nothing.
#include "blocks/controls.h"
#include "blocks/modulerecord.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QPushButton>

class frm图片描述信息 : public platform::Form<frm图片描述信息> {
public:
    frm图片描述信息();
    void Form_Load() override;
    void txtBBText_Change();
    void cmdClearTxt_Click();
    void cmdOK_Click();
    void cmdQuit_Click();

    static constexpr int kCaptions = 10;
    static constexpr int kMaxLength = 60;

    QLabel *Label2;
    blocks::TextArea *txtBBText;
    QLabel *labLimitWord;
    QPushButton *cmdClearTxt;
    QPushButton *cmdOK;
    QPushButton *cmdQuit;

private:
    blocks::ItemList m_captions;
    int m_number = 0;
    bool m_loaded = false;
};
