#pragma once
// The windows that pick a saved template for the workspace to open: frm保存的店铺首页模板
// (shop-home templates, with a second tab of the templates bought from the maker) and
// frm保存的宝贝模板 (item-detail templates), one design that differs in its kind and texts.
//
// The opener sets gstrInputPara (0) "0" and shows the window modally; (0) comes back "1" with
// (1) the chosen file's full path when a template was chosen. grdBak holds the whole index,
// grdGoods what is shown (all templates, or a search result).
#include "blocks/controls.h"
#include "blocks/templategrid.h"
#include "blocks/templatelibrary.h"
#include "platform/gui/form.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace blocks {

class SavedTemplatesWindow : public platform::FormBase {
public:
    explicit SavedTemplatesWindow(library::Kind kind);
    library::Kind kind() const { return m_kind; }

    void Form_Load() override;
    void grdGoods_Click();
    void grdGoods_DblClick();
    void cmdSearch_Click();
    void cmdShowAll_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdBrowser_Click();
    void cmdClose_Click();
    // The bought templates (shop-home window only).
    void sstMB_Click(int previousTab);
    void cmdRefreshMB_Click();
    void grdMyMB_Click();
    void cmdEdit1_Click();

    QTabWidget *sstMB; // the tab control (named SSTab1 in the item-detail window)
    QWidget *tab0;
    QWidget *tab1;
    QLabel *Label2;
    TemplateGrid *grdGoods;
    TemplateGrid *grdBak; // hidden
    QLabel *labGoodsName;
    TextLine *txtGoodsName;
    QPushButton *cmdSearch;
    QPushButton *cmdShowAll;
    QLabel *labCount;
    QFrame *fraBrowse = nullptr; // shop-home window: the "以文件方式打开" frame
    TextLine *txtPath = nullptr;
    QPushButton *cmdBrowser;
    QFrame *fraDetail;
    TextLine *txtName;
    TextLine *txtDate1;
    TextLine *txtDate2;
    QLabel *labPic;
    QFrame *picPic;
    QWidget *webPic;
    QPushButton *cmdEdit;
    QPushButton *cmdDel;
    QPushButton *cmdClose;
    // Tab 1 of the shop-home window.
    QPushButton *cmdRefreshMB = nullptr;
    TemplateGrid *grdMyMB = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label5 = nullptr;
    QFrame *fraMyMB = nullptr;
    TextLine *txtName1 = nullptr;
    TextLine *txtDate = nullptr;
    TextLine *txtAuthor = nullptr;
    QLabel *labMBFileURL = nullptr; // hidden
    QPushButton *cmdEdit1 = nullptr;
    QLabel *picNetToService; // the busy panel

private:
    void buildBoughtTab();
    void setBusy(bool shown);
    QString countText(qsizetype n) const;
    library::Kind m_kind;
    bool m_indexReadable = true;
    int m_shownTab = 0;
};

} // namespace blocks

class frm保存的店铺首页模板 : public platform::Form<frm保存的店铺首页模板, blocks::SavedTemplatesWindow> {
public:
    frm保存的店铺首页模板() : Form(blocks::library::Kind::ShopHome) {}
};

class frm保存的宝贝模板 : public platform::Form<frm保存的宝贝模板, blocks::SavedTemplatesWindow> {
public:
    frm保存的宝贝模板() : Form(blocks::library::Kind::ItemDetail) {}
};
