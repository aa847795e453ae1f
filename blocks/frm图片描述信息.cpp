/*
 * Edits one caption out of a ten-item caption list held in gstrPagePara(1); gstrPagePara(0) picks
 * which caption. Form_Load splits the list, or builds an empty one, and then chooses the caption
 * by number. m_loaded stays false while the box is filled, so that filling is not stored back.
 * After that, every change writes the box's text into m_captions. OK checks the typed text, joins
 * all ten items back together and sets gintDlgState to 1. Quit only unloads.
 */
#include "blocks/frm图片描述信息.h"

#include "core/globals.h"
#include "core/userinput.h"
#include "core/vb.h"

frm图片描述信息::frm图片描述信息()
{
    setWindowTitle(QStringLiteral("图片描述信息"));
    setFixedSize(platform::tw(6600), platform::tw(3300));
    using namespace blocks;
    Label2 = newLabel(QStringLiteral("图片描述(在图片下方增加文字说明)："), this, 240, 180, 6000, 300);
    txtBBText = placed(new TextArea(this), 240, 540, 6120, 1200);
    // 60 characters, the limit that labLimitWord states.
    txtBBText->setMaxLength(kMaxLength);
    labLimitWord = newLabel(QStringLiteral("[可空，请根据需求设置（限定在60个字符内）]"), this, 240, 1860, 4800, 300);
    cmdClearTxt = newButton(QStringLiteral("清 空"), this, 5280, 1800, 1080, 400, [this] { cmdClearTxt_Click(); });
    cmdOK = newButton(QStringLiteral("&Y.确定"), this, 3240, 2520, 1440, 450, [this] { cmdOK_Click(); });
    cmdQuit = newButton(QStringLiteral("&Q.退出"), this, 4920, 2520, 1440, 450, [this] { cmdQuit_Click(); });
    QWidget::setTabOrder(txtBBText, cmdClearTxt);
    QWidget::setTabOrder(cmdClearTxt, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdQuit);
    txtBBText->onChange = [this] { txtBBText_Change(); };
}

void frm图片描述信息::Form_Load()
{
    m_loaded = false;
    centreOnScreen();
    QString captions = gstrPagePara.value(1);
    if (captions.isEmpty())
        captions = vb::Replace(vb::Space(kCaptions), QStringLiteral(" "), QStringLiteral("{,}"));
    m_captions = blocks::ItemList::split(captions);
    // A shorter list is padded to ten captions.
    if (m_captions.count() < kCaptions)
        m_captions.setItem(kCaptions - 1, m_captions.item(kCaptions - 1));
    const QString number = gstrPagePara.value(0);
    // A number outside 0 to 9 names no caption: the box opens empty and its text goes nowhere.
    m_number = vb::IsNumeric(number) ? int(vb::Int(vb::Val(number))) : -1;
    if (m_number < 0 || m_number >= kCaptions)
        m_number = -1;
    txtBBText->setText(m_number >= 0 ? m_captions.item(m_number) : QString());
    txtBBText->setFocus();
    m_loaded = true;
}

void frm图片描述信息::txtBBText_Change()
{
    // With m_number at -1, typing changes only the box, so OK writes the ten captions back
    // unchanged.
    if (m_loaded && m_number >= 0)
        m_captions.setItem(m_number, txtBBText->Text());
}

void frm图片描述信息::cmdClearTxt_Click() { txtBBText->setText(QString()); }

void frm图片描述信息::cmdOK_Click()
{
    // Rejected text keeps the dialog open and puts the cursor back in the box; nothing is written.
    if (!core::CheckTypedText(txtBBText->Text())) {
        txtBBText->setFocus();
        return;
    }
    QString out;
    // Every caption is followed by the separator, the last one included. Ten empty captions come
    // out as "{,}" written ten times.
    for (int i = 0; i < kCaptions; ++i)
        out += m_captions.item(i) + QStringLiteral("{,}");
    gstrPagePara(1) = out;
    // gintDlgState is set only here, so Quit or closing the window leaves it as the caller set it.
    gintDlgState = 1;
    Unload();
}

void frm图片描述信息::cmdQuit_Click() { Unload(); }
