#pragma once
// The matching-items and related-items dialogs, one code: ten item slots, each with a picture
// (imported from the shop data or picked from disk and uploaded on apply), a buy link, a name,
// a price and, for the matching items, a reason. Record (HtmlDB): field 0 items 0/1 and field 1
// items 2/3 sizes, fields 5 to 9 the link, picture, name, price and reason lists (the related
// items have no reason: their field 9 passes through).
#include "blocks/controls.h"
#include "blocks/modulerecord.h"
#include "blocks/slotdialog.h"
#include "core/namedfield.h"
#include "platform/gui/browser.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <array>

namespace blocks {

// What differs between the two dialogs.
struct ItemSlotsKind {
    QString caption;      // window caption
    QString word;         // "搭配" or "相关", in frame captions, notes and counts
    bool reason = false;  // the reason box and field 9
    int previewSide = 150;
    QString callerCode;
    core::TextField *countLabel = nullptr; // the workspace label that takes the count
};
ItemSlotsKind matchingKind();
ItemSlotsKind relatedKind();

// The controls and steps of one dialog, built into its window.
class ItemSlots {
public:
    static constexpr int kSlots = 10;

    ItemSlots(platform::FormBase &form, ItemSlotsKind kind);

    void Form_Load();
    void Form_QueryUnload();
    void cmdSearchPic_Click(int index);
    void cmdInputGoods_Click(int index);
    void cmdDelPic_Click(int index);
    void cmdClearURL_Click(int index);
    void cmdClearDPLY_Click(int index);
    void vscSet_Change();
    void cmdOK_Click();
    void cmdQuit_Click();

    bool changed() const { return mblnChanged; }
    bool busyShown() const { return !picNetToService->isHidden(); }
    // "已设置 " + count + " 个搭配宝贝。"
    QString countText(int count) const;

    std::array<QWidget *, kSlots> fraSet{};
    std::array<platform::WebBrowser *, kSlots> webPic{};
    std::array<QPushButton *, kSlots> cmdSearchPic{};
    std::array<QPushButton *, kSlots> cmdInputGoods{};
    std::array<TextLine *, kSlots> txtPic{};
    std::array<QLabel *, kSlots> labUploadPath{};
    std::array<TextLine *, kSlots> txtURL{};
    std::array<TextLine *, kSlots> txtName{};
    std::array<TextLine *, kSlots> txtPrice{};
    std::array<TextLine *, kSlots> txtDPLY{}; // null in the related dialog
    std::array<QPushButton *, kSlots> cmdClearURL{};
    std::array<QPushButton *, kSlots> cmdClearDPLY{};
    std::array<QPushButton *, kSlots> cmdDelPic{};
    std::array<QLabel *, 3> labNote{};
    SlotColumn column;
    QWidget *PicSetFra;
    QScrollBar *vscSet;
    QPushButton *cmdOK;
    QPushButton *cmdQuit;
    QWidget *picNetToService;
    QLabel *labStatus;

private:
    bool apply();
    void writePreview(int slot, const QString &picture);
    int lastField() const { return m_kind.reason ? 9 : 8; }

    platform::FormBase &m_form;
    ItemSlotsKind m_kind;
    ModuleRecord m_record;
    std::array<ItemList, 10> m_lists;
    bool mblnChanged = false;
};

} // namespace blocks

class frm搭配宝贝设置 : public platform::Form<frm搭配宝贝设置> {
public:
    frm搭配宝贝设置() : items(*this, blocks::matchingKind()) {}
    void Form_Load() override { items.Form_Load(); }
    void Form_QueryUnload(int &cancel, int) override
    {
        cancel = 0;
        items.Form_QueryUnload();
    }
    blocks::ItemSlots items;
};

class frm相关宝贝设置 : public platform::Form<frm相关宝贝设置> {
public:
    frm相关宝贝设置() : items(*this, blocks::relatedKind()) {}
    void Form_Load() override { items.Form_Load(); }
    void Form_QueryUnload(int &cancel, int) override
    {
        cancel = 0;
        items.Form_QueryUnload();
    }
    blocks::ItemSlots items;
};
