/*
 * Builds and runs the window that opens a template. The first tab lists the templates of one
 * library kind from the index. For the shop home kind, a second tab lists bought templates fetched
 * from the service, and for either kind a browse button opens any template file. Every successful
 * open writes "1" and the path into gstrInputPara(0) and (1) and then unloads, so the opener reads
 * the choice there after the window closes. grdGoods shows the list, possibly filtered, while the
 * hidden grdBak keeps the whole index. A search copies rows from grdBak, and a deletion removes
 * the row from both grids and writes the index from grdBak.
 */
#include "blocks/savedtemplateswindow.h"

#include "blocks/boughttemplates.h"
#include "blocks/librarygrid.h"
#include "core/download.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/mainform.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/vb.h"
#include "core/webservice.h"
#include "platform/services.h"

#include <QDir>

namespace blocks {

using library::Kind;

namespace {

const QString kTitle = QStringLiteral("提示");

int inform(const QString &text, int buttons = platform::vbOKOnly, const QString &title = kTitle)
{
    // vbInformation is added to any buttons passed in. The MsgBox result is returned so that the
    // Yes/No caller in cmdDel_Click can test it.
    return platform::MsgBox(text, buttons | platform::vbInformation, title);
}

// A read-only text box beside its caption.
TextLine *detailBox(QWidget *parent, const QString &caption, int left, int top, int captionWidth, int width)
{
    // The caption is placed 45 twips lower than the box's top.
    newLabel(caption, parent, left, top + 45, captionWidth);
    TextLine *box = placed(new TextLine(parent), left + captionWidth, top, width, 330);
    box->setReadOnly(true);
    return box;
}

// Paths in messages use the platform's native separators.
QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

} // namespace

SavedTemplatesWindow::SavedTemplatesWindow(Kind kind) : m_kind(kind)
{
    // The kind decides the title, the height, the first tab's caption, the browse frame and
    // whether the bought tab is built.
    const bool home = kind == Kind::ShopHome;
    setWindowTitle(home ? QStringLiteral("打开店铺首页模板") : QStringLiteral("选择要打开的宝贝模板"));
    setFixedSize(platform::tw(10800), platform::tw(home ? 8400 : 7800));

    // The item-detail window has its browse button on the tab, below the detail frame.
    sstMB = placed(new QTabWidget(this), 120, 120, 10560, home ? 7080 : 7560);
    tab0 = new QWidget;
    tab1 = new QWidget;
    sstMB->addTab(tab0, home ? QStringLiteral("我在这台电脑上保存的模板") : QStringLiteral("我 保 存 的 模 板"));
    sstMB->addTab(tab1, QStringLiteral("我 购 买 的 模 板"));

    Label2 = newLabel(QStringLiteral("请点击下面表格中模板所在的行，然后点击底部的“编辑此模板”。"), tab0, 120, 120, 7000);
    labGoodsName = newLabel(QStringLiteral("模板名称："), tab0, 120, 525, 1000);
    txtGoodsName = placed(new TextLine(tab0), 1140, 480, 3600, 330);
    cmdSearch = newButton(QStringLiteral("&S.搜索"), tab0, 4860, 450, 1080, 390, [this] { cmdSearch_Click(); });
    cmdShowAll = newButton(QStringLiteral("&A.显示全部模板"), tab0, 6060, 450, 1800, 390, [this] { cmdShowAll_Click(); });
    labCount = newLabel(QStringLiteral("共 0 个模板"), tab0, 8100, 525, 2200);
    grdGoods = placed(new TemplateGrid(6, tab0), 120, 960, 10200, 3600);
    // grdBak never shows. It holds every indexed template while grdGoods may hold only search
    // hits.
    grdBak = new TemplateGrid(6, tab0);
    grdBak->hide();
    // Both grids get the same setup, so columns line up when cmdSearch_Click copies cells between
    // them.
    for (TemplateGrid *g : {grdGoods, grdBak})
        setUpLibraryGrid(g, kind);
    grdGoods->onClick = [this] { grdGoods_Click(); };
    grdGoods->onDblClick = [this] { grdGoods_DblClick(); };

    fraDetail = placed(new QFrame(tab0), 120, 4620, 10200, 1980);
    fraDetail->setFrameShape(QFrame::StyledPanel);
    txtName = detailBox(fraDetail, QStringLiteral("模板名称："), 120, 150, 1260, 3900);
    txtDate1 = detailBox(fraDetail, QStringLiteral("创建时间："), 120, 570, 1260, 3900);
    labPic = newLabel(QStringLiteral("最后保存时间："), fraDetail, 120, 1035, 1260);
    txtDate2 = placed(new TextLine(fraDetail), 1380, 990, 3900, 330);
    txtDate2->setReadOnly(true);
    picPic = placed(new QFrame(fraDetail), 5460, 120, 1500, 1500);
    picPic->setFrameShape(QFrame::Box);
    webPic = new QWidget(picPic);
    // The browser area sits 30 twips left of and above the frame's inner corner.
    webPic->setGeometry(platform::tw(-30), platform::tw(-30), picPic->width(), picPic->height());
    cmdEdit = newButton(QStringLiteral("&E.编辑此模板"), fraDetail, 7200, 150, 2760, 450, [this] { cmdEdit_Click(); });
    cmdDel = newButton(QStringLiteral("&D.删除此模板"), fraDetail, 7200, 720, 2760, 450, [this] { cmdDel_Click(); });
    cmdClose = newButton(QStringLiteral("&C.关 闭"), fraDetail, 7200, 1290, 2760, 450, [this] { cmdClose_Click(); });

    if (home) {
        fraBrowse = placed(new QFrame(this), 120, 7290, 10560, 960);
        fraBrowse->setFrameShape(QFrame::StyledPanel);
        newLabel(QStringLiteral("以文件方式打开"), fraBrowse, 120, 345, 1500);
        txtPath = placed(new TextLine(fraBrowse), 1680, 300, 6900, 330);
        txtPath->setReadOnly(true);
        cmdBrowser = newButton(QStringLiteral("&L.浏览..."), fraBrowse, 8760, 240, 1560, 450, [this] { cmdBrowser_Click(); });
        buildBoughtTab();
    } else {
        // Only the item-detail window takes this branch. Its cmdRefreshMB stays null and its
        // second tab stays empty.
        cmdBrowser = newButton(QStringLiteral("&O.浏览..."), tab0, 8700, 6720, 1620, 390, [this] { cmdBrowser_Click(); });
    }

    // The busy overlay stays hidden until setBusy(true) shows it over the network and download
    // work.
    picNetToService = new QLabel(QStringLiteral("正在处理数据，请您稍候..."), this);
    picNetToService->setAlignment(Qt::AlignCenter);
    picNetToService->setFrameShape(QFrame::Box);
    picNetToService->setAutoFillBackground(true);
    platform::setTwipsGeometry(picNetToService, 3150, 3300, 4500, 900);
    picNetToService->hide();

    // m_shownTab records which tab was shown before the switch so the previous index can be passed
    // to sstMB_Click.
    QObject::connect(sstMB, &QTabWidget::currentChanged, this, [this](int tab) {
        const int previous = m_shownTab;
        m_shownTab = tab;
        sstMB_Click(previous);
    });
}

void SavedTemplatesWindow::buildBoughtTab()
{
    cmdRefreshMB = newButton(QStringLiteral("&R.刷新"), tab1, 8700, 60, 1620, 390, [this] { cmdRefreshMB_Click(); });
    Label6 = newLabel(QStringLiteral("请点击下面表格中模板所在的行，然后点击底部的“编辑此模板”。"), tab1, 120, 120, 7000);
    grdMyMB = placed(new TemplateGrid(5, tab1), 120, 540, 10200, 3900);
    // Two rows are the header plus one empty row, until a fetch sizes the grid to the result.
    grdMyMB->setRows(2);
    grdMyMB->setFormatString(bought::gridFormat());
    grdMyMB->onClick = [this] { grdMyMB_Click(); };
    Label5 = newLabel(QStringLiteral("共 0 个模板"), tab1, 120, 4500, 3000);
    fraMyMB = placed(new QFrame(tab1), 120, 4860, 10200, 1740);
    fraMyMB->setFrameShape(QFrame::StyledPanel);
    txtName1 = detailBox(fraMyMB, QStringLiteral("模板名称："), 120, 150, 1260, 4800);
    txtDate = detailBox(fraMyMB, QStringLiteral("购买日期："), 120, 600, 1260, 4800);
    txtAuthor = detailBox(fraMyMB, QStringLiteral("模板开发者："), 120, 1050, 1260, 4800);
    // The hidden label holds the download address of the selected bought template. It reads "0"
    // until a row is clicked.
    labMBFileURL = new QLabel(QStringLiteral("0"), fraMyMB);
    labMBFileURL->hide();
    cmdEdit1 = newButton(QStringLiteral("&E.编辑此模板"), fraMyMB, 7200, 600, 2760, 450, [this] { cmdEdit1_Click(); });
}

QString SavedTemplatesWindow::countText(qsizetype n) const
{
    return QStringLiteral("共 ") + QString::number(n) + QStringLiteral(" 个模板");
}

void SavedTemplatesWindow::setBusy(bool shown)
{
    picNetToService->setVisible(shown);
    if (shown) {
        // The overlay is raised above the tabs and repainted immediately, so it appears before the
        // blocking call that follows.
        picNetToService->raise();
        picNetToService->repaint();
    }
}

void SavedTemplatesWindow::Form_Load()
{
    centreOnScreen();
    library::EnsureKindFolder(m_kind);
    // The readability flag is kept for cmdDel_Click, which refuses to write the index when it is
    // false.
    const library::Index index = readIndexReporting(m_kind);
    // Deleting would write over an index that cannot be read and still lists templates.
    m_indexReadable = index.readable;
    // An empty index leaves both grids without rows and the count at "共 0 个模板".
    if (index.rows.isEmpty())
        return;
    for (TemplateGrid *g : {grdGoods, grdBak})
        fillLibraryGrid(g, index.rows);
    labCount->setText(countText(library::templateCount(index.rows)));
    // Row 1 is selected and its details are filled at load.
    grdGoods->setRow(1);
    grdGoods_Click();
}

void SavedTemplatesWindow::grdGoods_Click()
{
    const qsizetype r = grdGoods->Row();
    // Blank rows past the data are ignored. Row 1 always passes, so an empty list writes empty
    // details, as after the last deletion.
    if (r < 1 || (grdGoods->TextMatrix(r, 1).isEmpty() && r != 1))
        return;
    txtName->setText(grdGoods->TextMatrix(r, 1));
    txtDate1->setText(grdGoods->TextMatrix(r, 2));
    txtDate2->setText(grdGoods->TextMatrix(r, 3));
}

void SavedTemplatesWindow::grdGoods_DblClick()
{
    grdGoods_Click();
    // A double-click on a blank row only fills the details.
    if (!grdGoods->TextMatrix(grdGoods->Row(), 1).isEmpty())
        cmdEdit_Click();
}

void SavedTemplatesWindow::cmdEdit_Click()
{
    try {
        const QString name = txtName->Text();
        const QString path = library::templateFile(m_kind, name);
        // A name that cannot be one file name (an index edited by hand) names no template file.
        if (core::paths::isSafeName(name) && core::fileio::fileExists(path)) {
            // The hand-over to the opener: "1" means a template was chosen, and (1) holds the
            // file.
            gstrInputPara(0) = QStringLiteral("1");
            gstrInputPara(1) = path;
            Unload();
            return;
        }
        inform((m_kind == Kind::ShopHome ? QStringLiteral("错误：无法打开此模板文件。找不到")
                                         : QStringLiteral("错误：无法打开此模板文件。找不到文件："))
               + shown(path));
    } catch (const std::exception &) {
        inform(QStringLiteral("遇到错误。"));
        Unload();
    }
}

void SavedTemplatesWindow::cmdDel_Click()
{
    // With no template selected, the button does nothing.
    if (txtName->Text().isEmpty())
        return;
    if (inform(QStringLiteral("您真的确定要删除此模板吗？\r\n\r\n注：删除后将不可恢复！请慎重操作。"), platform::vbYesNo)
        == platform::vbNo)
        return;
    // The readability check comes after the confirmation, so the user is asked before being told
    // the index cannot be written.
    if (!m_indexReadable) {
        inform(library::unreadableIndexMessage());
        return;
    }
    const QString selected = txtName->Text();
    try {
        // A failure to create the folder is ignored, and the deletion goes on.
        library::EnsureKindFolder(m_kind);
    } catch (const std::exception &) {
    }
    // The file name comes from the trimmed name, but rows are matched by the untrimmed text of the
    // box.
    const QString name = vb::Trim(selected);
    if (core::paths::isSafeName(name)) {
        const QString file = library::templateFile(m_kind, name);
        if (core::fileio::fileExists(file))
            QFile::remove(file); // a file that cannot be deleted stays; its row goes all the same
    }
    // The row of the deleted template goes, wherever the current row stands.
    for (qsizetype r = 1; r < grdGoods->Rows(); ++r)
        if (grdGoods->TextMatrix(r, 1) == selected) {
            grdGoods->RemoveItem(r);
            break;
        }
    // Counts the consecutive named rows from row 1. For example, rows 1 to 3 named and row 4 blank
    // give 3.
    qsizetype n = 0;
    while (n + 1 < grdGoods->Rows() && !grdGoods->TextMatrix(n + 1, 1).isEmpty())
        ++n;
    labCount->setText(countText(n));
    for (qsizetype r = 1; r < grdBak->Rows(); ++r)
        if (grdBak->TextMatrix(r, 1) == selected) {
            grdBak->RemoveItem(r);
            break;
        }
    const QList<library::Entry> rows = libraryGridEntries(grdBak);
    // The index is written from grdBak, the whole list, so a deletion under an active search keeps
    // the templates that are hidden. When writing fails, the selection and details are left as
    // they are.
    if (!library::WriteIndex(m_kind, rows))
        return;
    qsizetype current = grdGoods->Row();
    // When the current row became blank after the removal, the selection moves up one row.
    if (current > 1 && grdGoods->TextMatrix(current, 1).isEmpty())
        grdGoods->setRow(current - 1);
    grdGoods_Click();
    // The grid keeps at least kLibraryGridRows rows, so blank rows show below short lists.
    if (grdGoods->Rows() < kLibraryGridRows)
        grdGoods->setRows(kLibraryGridRows);
}

void SavedTemplatesWindow::cmdSearch_Click()
{
    grdGoods->Clear();
    // Clear is followed by setting the header again before rows are copied in.
    grdGoods->setFormatString(libraryGridFormat(m_kind));
    const QString text = vb::Trim(txtGoodsName->Text());
    QStringList names;
    for (qsizetype r = 1; r < grdBak->Rows(); ++r)
        names << grdBak->TextMatrix(r, 1);
    // matchingRows answers 0-based positions in names, so name k sits in grid row k + 1 of both
    // grids.
    const QList<qsizetype> found = library::matchingRows(names, text);
    const qsizetype count = found.size();
    // The grid only grows. Leftover rows past the hits stay blank after Clear.
    if (count >= grdGoods->Rows())
        grdGoods->setRows(count + 1);
    for (qsizetype i = 0; i < count; ++i)
        for (qsizetype c = 0; c < grdBak->Cols(); ++c)
            grdGoods->setTextMatrix(i + 1, c, grdBak->TextMatrix(found[i] + 1, c));
    labCount->setText(countText(count));
    // The search view starts from the first data row.
    grdGoods->setTopRow(1);
}

void SavedTemplatesWindow::cmdShowAll_Click()
{
    // Show-all is a search with an empty name.
    txtGoodsName->setText(QString());
    cmdSearch_Click();
}

void SavedTemplatesWindow::cmdBrowser_Click()
{
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("模板文件(*.zxmb)|*.zxmb");
    // The dialog starts at the last template file the user setting remembers.
    request.fileName = core::GetUserSetting(core::ucsLastTemplateFile);
    const std::optional<QString> chosen = platform::dialogs().openFile(request);
    if (!chosen)
        return;
    try {
        const QString path = *chosen;
        // Only a file that exists is handed over. Any other choice reports its path and keeps the
        // window open.
        if (core::fileio::fileExists(path)) {
            gstrInputPara(0) = QStringLiteral("1");
            gstrInputPara(1) = path;
            Unload();
            return;
        }
        inform(QStringLiteral("遇到错误！模板文件：") + shown(path) + QStringLiteral(" 不存在，打开模板失败。"));
    } catch (const std::exception &) {
        inform(QStringLiteral("无法打开文件！"));
    }
}

void SavedTemplatesWindow::cmdClose_Click() { Unload(); }

void SavedTemplatesWindow::sstMB_Click(int previousTab)
{
    Q_UNUSED(previousTab);
    // The bought list is fetched automatically only when the shop home window switches to tab 1
    // while labLoadShopMB still reads "0".
    if (m_kind == Kind::ShopHome && sstMB->currentIndex() == 1
        && core::mainform::labLoadShopMB.value() == QLatin1String("0"))
        cmdRefreshMB_Click();
}

void SavedTemplatesWindow::cmdRefreshMB_Click()
{
    // Windows of the item-detail kind have no refresh button, so the call does nothing for them.
    if (!cmdRefreshMB)
        return;
    cmdRefreshMB->setEnabled(false);
    setBusy(true);
    QString answer;
    bool answered = true;
    try {
        answer = bought::FetchList();
    } catch (const platform::VbError &e) {
        answered = false;
        setBusy(false);
        cmdRefreshMB->setEnabled(true);
        // When showNetErrorIfUnreachable reports a network failure itself, the generic message is
        // skipped.
        if (!core::showNetErrorIfUnreachable(e))
            inform(QStringLiteral("抱歉！遇到意外错误，请您稍后再继续..."), platform::vbOKOnly, QStringLiteral("错误"));
    }
    if (answered) {
        setBusy(false);
        const bought::Answer a = bought::Interpret(answer);
        if (a.kind == bought::Answer::Table) {
            const qsizetype n = a.table.rows();
            // Column 0 stays empty and fields go into columns 1 to m. For example, a 6-column
            // answer in a 5-column grid fills 4 fields.
            const qsizetype m = std::min<qsizetype>(a.table.cols(), grdMyMB->Cols() - 1);
            // The row count is set before Clear and survives it.
            grdMyMB->setRows(n + 1);
            grdMyMB->Clear();
            grdMyMB->setFormatString(bought::gridFormat());
            for (qsizetype r = 0; r < n; ++r)
                for (qsizetype f = 0; f < m; ++f)
                    grdMyMB->setTextMatrix(r + 1, f + 1, a.table(r, f));
            Label5->setText(countText(n));
        } else if (a.kind == bought::Answer::Message) {
            inform(a.message, platform::vbOKOnly, QStringLiteral("错误"));
        }
        cmdRefreshMB->setEnabled(true);
    }
    // The flag becomes "1" after the attempt, so a failed fetch is not retried on the next tab
    // switch; only Refresh fetches again.
    core::mainform::labLoadShopMB.set(QStringLiteral("1"));
}

void SavedTemplatesWindow::grdMyMB_Click()
{
    const qsizetype r = grdMyMB->Row();
    // The same blank-row rule as in grdGoods_Click applies here, and the address is kept for
    // cmdEdit1_Click.
    if (r < 1 || (grdMyMB->TextMatrix(r, 1).isEmpty() && r != 1))
        return;
    txtName1->setText(grdMyMB->TextMatrix(r, 1));
    txtDate->setText(grdMyMB->TextMatrix(r, 2));
    txtAuthor->setText(grdMyMB->TextMatrix(r, 3));
    labMBFileURL->setText(grdMyMB->TextMatrix(r, 4));
}

void SavedTemplatesWindow::cmdEdit1_Click()
{
    const auto errorExit = [this] {
        inform(QStringLiteral("遇到错误。"));
        Unload();
    };
    // The name becomes a file name in the temporary folder: one that cannot be (the empty name
    // of no chosen row too) takes the error exit before anything is downloaded.
    if (!core::paths::isSafeName(txtName1->Text())) {
        errorExit();
        return;
    }
    try {
        // The path is computed before the button is disabled, so a path error takes the error exit
        // with the button still enabled.
        const QString path = bought::downloadPath(txtName1->Text());
        cmdEdit1->setEnabled(false);
        repaint();
        setBusy(true);
        // A successful download hands over the local copy in the same way as a saved template.
        if (core::DownloadUrlToFile(labMBFileURL->text(), path)) {
            gstrInputPara(0) = QStringLiteral("1");
            gstrInputPara(1) = path;
            Unload();
            return;
        }
        // After a failed download the overlay goes and the button is enabled again, so the user
        // can retry.
        setBusy(false);
        inform(QStringLiteral("遇到错误，请您稍后再试..."));
        cmdEdit1->setEnabled(true);
    } catch (const std::exception &) {
        errorExit();
    }
}

} // namespace blocks
