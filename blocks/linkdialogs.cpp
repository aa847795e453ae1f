/*
 * Shared code of the three link dialogs, compiled once per form through the explicit
 * instantiations below. Form_Load parses the record and shows item 0 of field 1. Edits made after
 * loading are trimmed into m_items and mark a change. apply checks the typed text, writes field 1
 * and the hand-off parameters, and, for the favourites dialog, also sets the workspace favourites
 * code.
 */
#include "blocks/linkdialogs.h"

#include "core/globals.h"
#include "core/userinput.h"
#include "core/vb.h"
#include "core/workspacefields.h"
#include "platform/services.h"

namespace blocks {

template <class T>
LinkDialog<T>::LinkDialog(const QString &caption, const QString &prompt, bool writesFavoritesCode)
    : m_writesFavoritesCode(writesFavoritesCode)
{
    this->setWindowTitle(caption);
    this->setFixedSize(platform::tw(6600), platform::tw(3000));
    Label1 = newLabel(prompt, this, 240, 180, 6000, 300);
    txtCode = placed(new TextArea(this), 240, 540, 6120, 1500);
    cmdOK = newButton(QStringLiteral("&Y.确 定"), this, 3240, 2280, 1440, 450, [this] { cmdOK_Click(); });
    cmdExit = newButton(QStringLiteral("&E.退 出"), this, 4920, 2280, 1440, 450, [this] { cmdExit_Click(); });
    // The text box comes first in the tab order, so it has the focus when the dialog opens.
    QWidget::setTabOrder(txtCode, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdExit);
    txtCode->onChange = [this] { txtCode_Change(); };
}

template <class T>
void LinkDialog<T>::Form_Load()
{
    // While m_loaded is false, the setText below goes through txtCode_Change without storing or
    // counting as a change.
    m_loaded = false;
    m_changed = false;
    this->centreOnScreen();
    m_record = ModuleRecord::parse(gstrDlgPara.value(1), QString::fromUtf16(kHtmlDB));
    m_items = ItemList::split(m_record.field(1));
    m_items.removeLineBreaks(0);
    txtCode->setText(m_items.item(0));
    txtCode->setFocus();
    m_loaded = true;
}

template <class T>
void LinkDialog<T>::txtCode_Change()
{
    if (!m_loaded)
        return;
    // Each edit stores the trimmed text, so " abc " is stored as "abc".
    m_items.setItem(0, vb::Trim(txtCode->Text()));
    m_changed = true;
}

template <class T>
bool LinkDialog<T>::apply()
{
    // Refused text puts the focus back in the box and leaves the record untouched.
    if (!core::CheckTypedText(txtCode->Text())) {
        txtCode->setFocus();
        return false;
    }
    m_record.setField(1, m_items.join());
    gstrDlgPara(1) = m_record.text();
    gstrDlgPara(0) = QStringLiteral("1");
    // Only the favourites dialog passes true here.
    if (m_writesFavoritesCode)
        core::workspace::labFavoritesCode.set(vb::Trim(txtCode->Text()));
    m_changed = false;
    return true;
}

template <class T>
void LinkDialog<T>::cmdOK_Click()
{
    if (apply())
        this->Unload();
}

template <class T>
void LinkDialog<T>::cmdExit_Click()
{
    this->Unload();
}

template <class T>
void LinkDialog<T>::Form_QueryUnload(int &cancel, int)
{
    if (!m_changed)
        return;
    // Yes whose apply is refused keeps the dialog open. No closes without storing. Any answer
    // other than Yes or No cancels the close.
    switch (platform::MsgBox(QStringLiteral("是否要把刚才的更改保存？"), platform::vbYesNoCancel | platform::vbQuestion,
                             QStringLiteral("提示"))) {
    case platform::vbYes:
        if (!apply())
            cancel = 1;
        break;
    case platform::vbNo:
        break;
    default:
        cancel = 1;
        break;
    }
}

// The member definitions live in this file, so each form's instantiation must be made here.
template class LinkDialog<frm信用评价设置>;
template class LinkDialog<frm收藏本店设置>;
template class LinkDialog<frm店铺网址设置>;

} // namespace blocks

frm信用评价设置::frm信用评价设置()
    : LinkDialog(QStringLiteral("信用评价设置"), QStringLiteral("您的店铺的信用评价链接网址："), false)
{
}

frm收藏本店设置::frm收藏本店设置() : LinkDialog(QStringLiteral("收藏本店设置"), QStringLiteral("收藏本店的代码："), true) {}

frm店铺网址设置::frm店铺网址设置() : LinkDialog(QStringLiteral("店铺网址设置"), QStringLiteral("店铺首页网址："), false) {}
