#pragma once
// The goods-slot dialog: one item of the shop with its picture, name, price and buy link. The
// picture comes from the imported shop data or from the local disk (uploaded to the goods album
// on OK). Record (MenuDB): field 0 items 3/4 the slot's picture size, field 1 items 0/1 name and
// price, field 2 item 0 the picture address, field 3 item 0 the buy link; every other field and
// item passes through. No close prompt: nothing is written unless OK is pressed.
#include "blocks/controls.h"
#include "blocks/modulerecord.h"
#include "platform/gui/browser.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QPushButton>

#include <array>

class frm网店商品设置 : public platform::Form<frm网店商品设置> {
public:
    frm网店商品设置();
    void Form_Load() override;

    void cmdInputGoods_Click();
    void cmdUploadPic_Click();
    void txtSellURL_LostFocus();
    void cmdOK_Click();
    void cmdQuit_Click();

    bool busyShown() const { return !picNetToService->isHidden(); }

    // The work files in the user's temporary folder.
    static QString previewPage(); // picview.html
    static QString cropFile();    // picview.jpg

    blocks::TextLine *txtName;
    blocks::TextLine *txtPrice;
    blocks::TextArea *txtSellURL;
    QWidget *picPic;
    platform::WebBrowser *webPic;
    QLabel *labSizeInfo;
    QPushButton *cmdUploadPic;
    QLabel *labPic;
    blocks::TextLine *txtPicPath;
    QPushButton *cmdInputGoods;
    QPushButton *cmdOK;
    QPushButton *cmdQuit;
    QWidget *picNetToService;
    QLabel *labStatus;
    QLabel *labUploadPath;

private:
    void writePreview(const QString &picture);

    blocks::ModuleRecord m_record;
    std::array<blocks::ItemList, 10> m_lists;
};
