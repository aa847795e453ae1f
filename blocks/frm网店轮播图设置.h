#pragma once
// The carousel dialog: ten picture slots, each with a picture picked from the local disk
// (cropped or stretched to the carousel's size and uploaded on apply), a caption and a link.
// Record (HtmlDB): field 0 items 0/1 the size a picture needs to skip the prompt, field 1 items
// 0/1 the target size, fields 2/3/4 the ten picture addresses, links and captions; every other
// field passes through.
#include "blocks/controls.h"
#include "blocks/modulerecord.h"
#include "blocks/slotdialog.h"
#include "platform/gui/browser.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <array>

class frm网店轮播图设置 : public platform::Form<frm网店轮播图设置> {
public:
    static constexpr int kSlots = 10;

    frm网店轮播图设置();
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

    void cmdSearchPic_Click(int index);
    void cmdDelPic_Click(int index);
    void cmdClearTip_Click(int index);
    void cmdClearURL_Click(int index);
    void txtTipText_Change(int index);
    void txtURL_Change(int index);
    void vscSet_Change();
    void cmdOK_Click();
    void cmdQuit_Click();

    bool changed() const { return mblnChanged; }
    // The busy panel's state (tests).
    bool busyShown() const { return !picNetToService->isHidden(); }

    std::array<QWidget *, kSlots> fraSet{};
    std::array<platform::WebBrowser *, kSlots> webPic{};
    std::array<blocks::TextLine *, kSlots> txtPic{};
    std::array<QPushButton *, kSlots> cmdSearchPic{};
    std::array<QLabel *, kSlots> labUploadPath{};
    std::array<blocks::TextArea *, kSlots> txtTipText{};
    std::array<blocks::TextArea *, kSlots> txtURL{};
    std::array<QPushButton *, kSlots> cmdClearTip{};
    std::array<QPushButton *, kSlots> cmdClearURL{};
    std::array<QPushButton *, kSlots> cmdDelPic{};
    // The link remarks of each slot: the first one's two lines, then the second one.
    std::array<std::array<QLabel *, 3>, kSlots> remarks{};
    blocks::SlotColumn column;
    QWidget *PicSetFra;
    QScrollBar *vscSet;
    std::array<QLabel *, 3> labNote{};
    QPushButton *cmdOK;
    QPushButton *cmdQuit;
    QWidget *picNetToService;
    QLabel *labStatus;

private:
    // Uploads the pending pictures and hands the record back; true when nothing failed.
    bool apply();
    void writePreview(int slot, const QString &picture);

    blocks::ModuleRecord m_record;
    std::array<blocks::ItemList, 10> m_lists;
    bool mblnChanged = false;
};
