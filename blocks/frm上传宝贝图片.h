#pragma once
// The item-picture dialog: one picture of an item-detail page's picture column, set from a local
// file (uploaded to the goods album on OK) with its description. Hand-off in gstrPagePara:
// (0) the picture's number p, (1) the addresses, (2) the sizes ("w,h"), (3) the descriptions,
// each a "{,}" list; OK replaces item p of the lists that changed and sets gintDlgState to 1
// when one did. No close prompt: closing writes nothing.
#include "blocks/controls.h"
#include "blocks/modulerecord.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QPushButton>

class frm上传宝贝图片 : public platform::Form<frm上传宝贝图片> {
public:
    frm上传宝贝图片();
    void Form_Load() override;

    void cmdSearchPic_Click();
    void cmdClearTxt_Click();
    void cmdOK_Click();
    void cmdQuit_Click();

    bool busyShown() const { return !picNetToService->isHidden(); }

    // The crop file in the user's temporary folder (picview.jpg).
    static QString cropFile();
    // The size prompt's target for a picture wider than 600 pixels: 600 x the proportional height.
    static QSize promptTarget(QSize measured);

    static constexpr int kMaxLength = 60;
    static constexpr int kPreviewSide = 150;

    QLabel *Label1;
    blocks::TextLine *txtPic;
    QPushButton *cmdSearchPic;
    QWidget *picPic;
    QLabel *imgView;
    QLabel *Label2;
    blocks::TextArea *txtBBText;
    QLabel *labLimitWord;
    QPushButton *cmdClearTxt;
    QPushButton *cmdOK;
    QPushButton *cmdQuit;
    QWidget *picNetToService;
    QLabel *labStatus;
    QLabel *labUploadPath;
    QLabel *labPicW;
    QLabel *labPicH;

private:
    void showPreview();

    int m_number = 0;
    blocks::ItemList m_addresses, m_sizes, m_texts;
};
