#pragma once
// The scrolling-pictures dialog: ten picture slots of one scrolling strip, each with a picture
// (an address, a local file uploaded on apply, or an imported item's picture), a link and a
// mouse-over tip. Record (MenuDB): field 0 items 3/4 the picture size, fields 1/2/3 the picture,
// link and tip lists; every other field passes through.
#include "blocks/controls.h"
#include "blocks/modulerecord.h"
#include "blocks/slotdialog.h"
#include "platform/gui/browser.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <array>

class frm滚动图设置 : public platform::Form<frm滚动图设置> {
public:
    static constexpr int kSlots = 10;

    frm滚动图设置();
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    void cmdSearchPic_Click(int index);
    void cmdInputGoods_Click(int index);
    void cmdDelPic_Click(int index);
    void cmdClearURL_Click(int index);
    void cmdClearTip_Click(int index);
    void txtURL_Change(int index);
    void txtTipText_Change(int index);
    void vscSet_Change();
    void cmdOK_Click();
    void cmdBack_Click();

    bool busyShown() const { return !picNetToService->isHidden(); }

    std::array<QWidget *, kSlots> fraSetShop{};
    std::array<platform::WebBrowser *, kSlots> webPic{};
    std::array<blocks::TextLine *, kSlots> txtPic{};
    std::array<QPushButton *, kSlots> cmdSearchPic{};
    std::array<QPushButton *, kSlots> cmdInputGoods{};
    std::array<QPushButton *, kSlots> cmdDelPic{};
    std::array<blocks::TextArea *, kSlots> txtURL{};
    std::array<blocks::TextArea *, kSlots> txtTipText{};
    std::array<QPushButton *, kSlots> cmdClearURL{};
    std::array<QPushButton *, kSlots> cmdClearTip{};
    std::array<QLabel *, kSlots> labUploadPath{};
    std::array<QLabel *, 2> labNote{};
    blocks::SlotColumn column;
    QWidget *PicSetFra;
    QScrollBar *vscSet;
    QLabel *labSave;
    QPushButton *cmdOK;
    QPushButton *cmdBack;
    QWidget *picNetToService;
    QLabel *labStatus;

private:
    // Uploads the pending pictures and hands the record back; true when nothing failed.
    bool apply();
    void writePreview(int slot, const QString &picture);
    void edited();

    blocks::ModuleRecord m_record;
    std::array<blocks::ItemList, 10> m_lists;
    bool m_loading = false;
    bool m_applyFailed = false;
};
