#pragma once
// The save dialogs of the template library: frm保存店铺首页模板 (shop-home templates, also opened
// by the shop-sign designer) and frm保存宝贝模板 (item-detail templates), one design that
// differs in its kind and its texts.
//
// The opener fills gstrInputPara (0) "0", (1) the template text, (2) the proposed name, (3) the
// item address ("" for shop-home), (4) the preview picture address, shows the dialog modally
// and finds (0) "1" when the template file and its index row were written.
#include "blocks/controls.h"
#include "blocks/librarygrid.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QPushButton>

namespace blocks {

// The largest template name, in bytes of its GBK form.
inline constexpr qsizetype kTemplateNameBytes = 60;

class TemplateSaveDialog : public platform::FormBase {
public:
    explicit TemplateSaveDialog(library::Kind kind);
    library::Kind kind() const { return m_kind; }

    void Form_Load() override;
    void grdGoods_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

    QLabel *labName;
    TextLine *txtName;
    QLabel *Label1;
    QLabel *labCount;
    TemplateGrid *grdGoods;
    QLabel *labSavePath;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;

private:
    QString countText(qsizetype n) const;
    library::Kind m_kind;
    bool m_indexReadable = true;
};

} // namespace blocks

class frm保存店铺首页模板 : public platform::Form<frm保存店铺首页模板, blocks::TemplateSaveDialog> {
public:
    frm保存店铺首页模板() : Form(blocks::library::Kind::ShopHome) {}
};

class frm保存宝贝模板 : public platform::Form<frm保存宝贝模板, blocks::TemplateSaveDialog> {
public:
    frm保存宝贝模板() : Form(blocks::library::Kind::ItemDetail) {}
};
