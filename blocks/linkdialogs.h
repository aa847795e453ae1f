#pragma once
// The three link dialogs (credit rating, favourites code, shop-home address): one text box that
// edits item 0 of field 1 of the module's record. They share one code; the favourites dialog
// alone also writes the workspace's favourites code.
//
// Hand-off: gstrDlgPara(0) "0" and (1) the record on entry; on apply (1) the new record and
// (0) "1". Closing after an edit asks whether to keep it (Yes applies, No leaves, Cancel stays).
#include "blocks/controls.h"
#include "blocks/modulerecord.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QPushButton>

namespace blocks {

template <class T>
class LinkDialog : public platform::Form<T> {
public:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void txtCode_Change();
    void cmdOK_Click();
    void cmdExit_Click();

    QLabel *Label1;
    TextArea *txtCode;
    QPushButton *cmdOK;
    QPushButton *cmdExit;

protected:
    LinkDialog(const QString &caption, const QString &prompt, bool writesFavoritesCode);

private:
    // Hands the record back; false (the dialog stays) when the typed text is refused.
    bool apply();

    bool m_writesFavoritesCode;
    ModuleRecord m_record;
    ItemList m_items;
    bool m_loaded = false;
    bool m_changed = false;
};

} // namespace blocks

class frm信用评价设置 : public blocks::LinkDialog<frm信用评价设置> {
public:
    frm信用评价设置();
};

class frm收藏本店设置 : public blocks::LinkDialog<frm收藏本店设置> {
public:
    frm收藏本店设置();
};

class frm店铺网址设置 : public blocks::LinkDialog<frm店铺网址设置> {
public:
    frm店铺网址设置();
};
