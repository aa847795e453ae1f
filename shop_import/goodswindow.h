#pragma once
// The design shared by the shop-data manager and the item picker: the goods panel (grid, hidden
// full list, search, count line, preview boxes and picture) and the three file commands backup,
// restore and re-import. Each window derives from it (platform::Form<window, GoodsWindow>) and
// says through the hooks below where it differs.
#include "platform/gui/form.h"
#include "shop_import/goodspanel.h"

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform {
class WebBrowser;
}

namespace shop_import {

class GoodsWindow : public platform::FormBase {
public:
    explicit GoodsWindow(QWidget *parent = nullptr);
    ~GoodsWindow() override;

    // Preview of the current row (a click, or a change of the current cell by the keys).
    void grdGoods_Click();
    void cmdSearch_Click();
    void cmdShowAll_Click();
    void cmdBakData_Click();
    void cmdRestore_Click();
    void cmdReLoadTBData_Click();

    QTableWidget *grdGoods = nullptr;
    QLabel *labCount = nullptr;
    QLineEdit *txtGoodsName = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdShowAll = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtPrice = nullptr;
    QLineEdit *txtSellURL = nullptr;
    QLineEdit *txtPicURL = nullptr;
    QWidget *picPic = nullptr;
    platform::WebBrowser *webPic = nullptr;
    QPushButton *cmdBakData = nullptr;
    QPushButton *cmdRestore = nullptr;
    QPushButton *cmdReLoadTBData = nullptr;

    const GoodsPanel &goodsPanel() const { return *m_goods; }
    // The goods part of the file as the window read it.
    const QString &goodsText() const { return m_goodsText; }

protected:
    // Creates the panel's controls with its top edge at top (twips).
    void buildGoodsPanel(int top);
    // The start of the loading: the picture moved into place and the empty preview shown, then
    // the text of the shop-data file; nothing when the file does not exist, "" when it cannot
    // be read.
    std::optional<QString> startLoading();
    // The goods of a file's text into both lists, then row 1 previewed.
    void loadGoods(const QString &fileText);

    // Hooks of the two windows.
    virtual void itemPreviewed(const PreviewItem &item) { Q_UNUSED(item); }
    // The grids and preview emptied because a restored file replaced the goods.
    virtual void goodsReplaced() {}
    virtual QString backupShopAddress() = 0;
    // True when the restore checks the data folder before its dialog.
    virtual bool restoreChecksFolderFirst() const = 0;
    virtual void showRestoreDone() = 0;
    // Run after this window is unloaded and before the address dialog opens.
    virtual void beforeAddressDialog() {}

private:
    void showPreviewPage(const QString &picUrl);
    void resetPreview();
    bool checkDataFolder();

    std::unique_ptr<GoodsPanel> m_goods;
    QString m_goodsText;
};

} // namespace shop_import
