/*
 * Builds the dialog that stores a template of one kind under a name the user types. Form_Load
 * fills the grid from the kind's index and records whether that index could be read. cmdSave_Click
 * checks the name, builds the new list from the grid's rows with ListAfterSave, and calls
 * SaveTemplate. The opener's data arrive through gstrInputPara, and a save that stored both files
 * sets element 0 to 1 before the dialog unloads.
 */
#include "blocks/templatesavedialog.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/tablestore.h"
#include "core/vb.h"
#include "platform/gbk.h"
#include "platform/services.h"

#include <QDir>

namespace blocks {

using library::Kind;

namespace {

const QString kTitle = QStringLiteral("提示");

// Every message of this dialog goes through here, with the information icon and the same title;
// the return value is the button pressed.
int inform(const QString &text, int buttons = platform::vbOKOnly)
{
    return platform::MsgBox(text, buttons | platform::vbInformation, kTitle);
}

} // namespace

TemplateSaveDialog::TemplateSaveDialog(Kind kind) : m_kind(kind)
{
    const bool home = kind == Kind::ShopHome;
    setWindowTitle(home ? QStringLiteral("保存店铺首页模板") : QStringLiteral("保存宝贝模板"));
    setFixedSize(platform::tw(9900), platform::tw(7020));
    labName = newLabel(QStringLiteral("模板名称"), this, 240, 270, 900);
    txtName = placed(new TextLine(this), 1140, 210, 6000, 330);
    Label1 = newLabel(home ? QStringLiteral("注：模板名称应由汉字、数字、字母组成，不要使用特殊字符，30个字符以内。")
                           : QStringLiteral("注：建议模板名称与宝贝名称同名，应由汉字、数字、字母组成，不要使用特殊字符，30个字符以内。"),
                      this, 1140, 630, 8500, 270);
    Label1->setStyleSheet(QStringLiteral("color: #808080"));
    labCount = newLabel(home ? QStringLiteral("已保存的店铺首页模板 共0个") : QStringLiteral("已保存的宝贝模板 共0个"), this,
                        240, 1050, 6000);
    grdGoods = placed(new TemplateGrid(6, this), 240, 1350, 9420, 4500);
    setUpLibraryGrid(grdGoods, kind);
    labSavePath = newLabel(QString(), this, 240, 5970, 9420);
    cmdSave = newButton(QStringLiteral("&S.保 存"), this, 6540, 6390, 1440, 450, [this] { cmdSave_Click(); });
    cmdCancel = newButton(QStringLiteral("&C.取 消"), this, 8160, 6390, 1440, 450, [this] { cmdCancel_Click(); });
    grdGoods->onClick = [this] { grdGoods_Click(); };
    // Typing stops at the byte limit.
    limitTyping(txtName, [](const QString &t) { return platform::gbk::byteLength(t); }, kTemplateNameBytes);
}

QString TemplateSaveDialog::countText(qsizetype n) const
{
    return (m_kind == Kind::ShopHome ? QStringLiteral("已保存的店铺首页模板 共 ") : QStringLiteral("已保存的宝贝模板 共 "))
        + QString::number(n) + QStringLiteral(" 个");
}

void TemplateSaveDialog::Form_Load()
{
    centreOnScreen();
    // Creates the kind's folders, opening the data-storage dialog first when needed, before the
    // path is shown and the index is read.
    library::EnsureKindFolder(m_kind);
    labSavePath->setText(QStringLiteral("[模板数据存储位置：") + QDir::toNativeSeparators(library::templatesFolder())
                         + QStringLiteral("/ ]"));
    txtName->setText(gstrInputPara.value(2));

    const library::Index index = readIndexReporting(m_kind);
    // An index that cannot be read is kept as it is: writing over it would lose its templates.
    m_indexReadable = index.readable;
    // With no rows, the grid and the count label keep their initial state.
    if (index.rows.isEmpty())
        return;
    fillLibraryGrid(grdGoods, index.rows);
    labCount->setText(countText(library::templateCount(index.rows)));
    grdGoods->setRow(1);
}

void TemplateSaveDialog::grdGoods_Click()
{
    // Column 1 of the selected row is read as the name; clicking a row with no name leaves the
    // typed name as it is.
    const QString name = grdGoods->TextMatrix(grdGoods->Row(), 1);
    if (!name.isEmpty())
        txtName->setText(name);
}

void TemplateSaveDialog::cmdSave_Click()
{
    // Disabled for the whole save so a second click cannot start another; every early return turns
    // it back on.
    cmdSave->setEnabled(false);
    const QString name = vb::Trim(txtName->Text());
    // A name becomes a file name and an index field: one that cannot be either is refused
    // before anything is written.
    if (!core::paths::isSafeName(name)) {
        inform(Label1->text());
        cmdSave->setEnabled(true);
        return;
    }
    if (!m_indexReadable) {
        inform(QStringLiteral("遇到错误。模板保存失败！请您稍后再试......"));
        cmdSave->setEnabled(true);
        return;
    }

    // The new list is built from what the grid shows, not from a fresh read of the file, so the
    // grid is the list that gets written.
    const QList<library::Entry> before = libraryGridEntries(grdGoods);
    // rowOf compares exactly, so a name that differs only in case counts as new; Trim has already
    // removed the outer spaces.
    if (library::rowOf(before, name) >= 0
        && inform(QStringLiteral("名称为“") + name + QStringLiteral("”的模板已存在，您确认要覆盖吗？"), platform::vbOKCancel)
               == platform::vbCancel) {
        cmdSave->setEnabled(true);
        return;
    }
    const QList<library::Entry> rows =
        library::ListAfterSave(before, name, gstrInputPara.value(3), gstrInputPara.value(4), library::nowText());

    // The folders are checked again just before writing, not only at load.
    library::EnsureKindFolder(m_kind);
    // The list shows the row only once the template and its index are stored: after a failure a
    // second try does not take the name for a saved template.
    if (!library::SaveTemplate(m_kind, name, gstrInputPara.value(1), rows)) {
        inform(QStringLiteral("遇到错误。模板保存失败！请您稍后再试......"));
        cmdSave->setEnabled(true);
        return;
    }
    fillLibraryGrid(grdGoods, rows);
    labCount->setText(countText(library::templateCount(rows)));
    // Set only after both files are stored; the opener reads 1 as a completed save.
    gstrInputPara(0) = QStringLiteral("1");
    inform(QStringLiteral("模板保存成功！"));
    Unload();
}

void TemplateSaveDialog::cmdCancel_Click() { Unload(); }

} // namespace blocks
