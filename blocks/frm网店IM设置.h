#pragma once
// The online-contact dialog: one instance of the contact module, either a messenger's contact
// button code shown after a contact name, or a line of text that may link to an address. A
// pasted code must fit its messenger's rules (address fragments, length); a help panel copies
// the addresses of the pages that hand out the codes. Hand-off as every module record
// (gstrDlgPara 0 and 1); closing without applying asks nothing.
#include "blocks/controls.h"
#include "blocks/modulerecord.h"
#include "platform/gui/form.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace blocks {

// The messengers of the code mode, as their option index and record value.
enum class Messenger { WangWang = 1, QQ = 2 };
// True when the code, trimmed and lower-cased, holds one of the messenger's address fragments
// and is at most its limit long (450 characters for WangWang, 350 for QQ).
bool ContactCodeFits(Messenger messenger, const QString &code);
// The message for a code that does not fit.
QString contactCodeRefusal(Messenger messenger);
// The address fragments a messenger's code must hold one of.
QStringList contactCodeFragments(Messenger messenger);

} // namespace blocks

class frm网店IM设置 : public platform::Form<frm网店IM设置> {
public:
    frm网店IM设置();
    void Form_Load() override;
    void optSelect_Click(int index);
    void cmdOK_Click();
    void cmdQuit_Click();
    void cmdCopyWW_Click();
    void cmdCopyQQ_Click();
    void cmdClearCode_Click();
    void cmdClearLink_Click();

    // The addresses in the help panel.
    static QString wangWangHelpUrl();
    static QString qqCodePageUrl();

    std::vector<QRadioButton *> optSelect; // 0 text line, 1 WangWang, 2 QQ
    QFrame *fraCode;
    blocks::TextLine *txtIMName;
    blocks::TextArea *txtCode;
    QPushButton *cmdClearCode;
    QFrame *fraTxt;
    blocks::TextLine *txtText;
    blocks::TextArea *txtTxtLink;
    QPushButton *cmdClearLink;
    blocks::TextLine *txtWW;
    QPushButton *cmdCopyWW;
    QLabel *labCopyWW;
    QLabel *imgHelpWW; // a picture of the help page and the button to press there
    blocks::TextLine *txtQQ;
    QPushButton *cmdCopyQQ;
    QLabel *labCopyQQ;
    QPushButton *cmdOK;
    QPushButton *cmdQuit;

private:
    int selectedOption() const;
    void enableApply() { cmdOK->setEnabled(true); }

    blocks::ModuleRecord m_record;
    blocks::ItemList m_mode;  // field 1: mode, messenger, contact name
    QString m_code;           // field 2
    blocks::ItemList m_text;  // field 3: text, size, family, colour, link
};
