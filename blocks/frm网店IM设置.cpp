/*
 * Checks and stores the online-contact module. The constructor lays out the mode options, the code
 * and text frames in one place, and a help panel. Form_Load splits the record's fields 1 to 3 into
 * the controls, and cmdOK_Click validates the selected mode's boxes, writes them back and hands
 * the record over in gstrDlgPara. Only the items of the chosen mode are rewritten; the other
 * mode's items go back as the members hold them. ContactCodeFits is the check a pasted code must
 * pass before OK closes the dialog, and the apply button stays disabled until an option toggle or
 * an edit enables it.
 */
#include "blocks/frm网店IM设置.h"

#include "blocks/hosts.h"
#include "core/globals.h"
#include "core/userinput.h"
#include "core/vb.h"
#include "platform/services.h"

#include <QPainter>

namespace blocks {
namespace {
// Builds the QString from the host constant's UTF-16 characters and its size, since a string_view
// need not end in a null.
QString host(std::u16string_view h) { return QString::fromUtf16(h.data(), h.size()); }
// Joins the scheme, the host and the path, with the path read as Latin-1.
QString http(std::u16string_view h, const char *path) { return QStringLiteral("http://") + host(h) + QLatin1String(path); }
} // namespace

// WangWang has three address fragments and QQ has two; ContactCodeFits needs only one of them to
// be present in the code.
QStringList contactCodeFragments(Messenger messenger)
{
    if (messenger == Messenger::WangWang)
        return {http(hosts::kMarketWebHost, "/webww/ww.php"), http(hosts::kMarketImStatusHost, "/getcid.aw"),
                http(hosts::kMarketWebHost, "/go/act/other/wwgroup.php")};
    return {http(hosts::kChatContactHost, "/msgrd"), http(hosts::kChatSignatureHost, "/authd")};
}

bool ContactCodeFits(Messenger messenger, const QString &code)
{
    // Trimming and lower-casing come before both checks, so surrounding spaces do not count toward
    // the limit and the letter case of the pasted code does not matter.
    const QString c = vb::LCase(vb::Trim(code));
    // Example: a WangWang code that is 451 characters long after trimming fails here even when it
    // holds a fragment; an empty code passes the length test but matches no fragment and fails
    // below.
    const qsizetype limit = messenger == Messenger::WangWang ? 450 : 350;
    if (c.size() > limit)
        return false;
    for (const QString &fragment : contactCodeFragments(messenger))
        if (c.contains(fragment))
            return true;
    return false;
}

QString contactCodeRefusal(Messenger messenger)
{
    return messenger == Messenger::WangWang ? QStringLiteral("代码不符合阿里旺旺的代码规则。")
                                            : QStringLiteral("代码不符合腾讯QQ的代码规则。");
}

} // namespace blocks

namespace {
// A framed panel that holds a group of controls.
QFrame *newFrame(QWidget *parent)
{
    // Both frames take this same rectangle; only the one for the selected option is visible at a
    // time.
    auto *f = blocks::placed(new QFrame(parent), 240, 1560, 5640, 4560);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}
// An address box of the help panel, showing the address from its start.
blocks::TextLine *newAddressBox(const QString &address, QWidget *parent, int top)
{
    auto *box = blocks::placed(new blocks::TextLine(parent), 6240, top, 4080, 330);
    box->setText(address);
    // The cursor goes to 0 after the text is set, so a long address shows its beginning rather
    // than its end.
    box->setCursorPosition(0);
    return box;
}
// A sketch of the messenger's help page: the button to press sits at its lower right.
QPixmap helpPageSketch(QSize size)
{
    // Drawn at the label's own size: a grey border, an orange title strip, grey text lines and the
    // button framed in red.
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QColor(0x99, 0x99, 0x99));
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    p.fillRect(1, 1, size.width() - 2, 14, QColor(0xff, 0x88, 0x22));
    p.setPen(QColor(0xdd, 0xdd, 0xdd));
    // The lines run every 10 pixels, from 26 pixels down to 34 above the bottom edge, and stop at
    // two thirds of the width.
    for (int y = 26; y < size.height() - 34; y += 10)
        p.drawLine(12, y, size.width() * 2 / 3, y);
    // The button ends 12 pixels from the right and 10 from the bottom; the red frame drawn around
    // it reaches 3 pixels beyond each side.
    const QRect button(size.width() - 92, size.height() - 32, 80, 22);
    p.fillRect(button, QColor(0xff, 0x66, 0x00));
    p.setPen(Qt::white);
    p.drawText(button, Qt::AlignCenter, QStringLiteral("旺遍天下"));
    p.setPen(QPen(Qt::red, 2));
    p.drawRect(button.adjusted(-3, -3, 3, 3));
    return pm;
}
} // namespace

frm网店IM设置::frm网店IM设置()
{
    using namespace blocks;
    setWindowTitle(QStringLiteral("设置网页即时聊天工具"));
    setFixedSize(platform::tw(12000), platform::tw(7200));

    // The kind of contact.
    newLabel(QStringLiteral("请选择您的即时聊天工具类型："), this, 240, 180, 5400);
    const QStringList options{QStringLiteral("我没有即时聊天工具代码，只想在此处显示一行文字信息"),
                              QStringLiteral("阿里旺旺"), QStringLiteral("腾讯QQ")};
    // Index i is the option number that selectedOption and cmdOK_Click use: 0 for the text line, 1
    // for WangWang, 2 for QQ.
    for (int i = 0; i < 3; ++i) {
        auto *o = placed(new QRadioButton(options[i], this), 360, 480 + i * 330, 5400, 300);
        optSelect.push_back(o);
        QObject::connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled also fires for the button being cleared, so only the one turning on is
            // handled. The setChecked in Form_Load lands here too, which shows the matching frame
            // and enables OK.
            if (on)
                optSelect_Click(i);
        });
    }

    // The contact code.
    fraCode = newFrame(this);
    newLabel(QStringLiteral("即时聊天工具名称："), fraCode, 120, 120, 2400);
    txtIMName = placed(new TextLine(fraCode), 120, 420, 5400, 330);
    newLabel(QStringLiteral("即时聊天工具代码："), fraCode, 120, 900, 2400);
    newLabel(QStringLiteral("[注意控制字数，不要超出宽度范围]"), fraCode, 2520, 900, 3000);
    txtCode = placed(new TextArea(fraCode), 120, 1200, 5400, 2640);
    cmdClearCode = newButton(QStringLiteral("清空"), fraCode, 4440, 3960, 1080, 400, [this] { cmdClearCode_Click(); });
    cmdClearCode->setToolTip(QStringLiteral("清空链接"));

    // The text line, in the same place.
    fraTxt = newFrame(this);
    newLabel(QStringLiteral("文字信息："), fraTxt, 120, 120, 1800);
    newLabel(QStringLiteral("[注意控制字数，不要超出宽度范围]"), fraTxt, 2520, 120, 3000);
    txtText = placed(new TextLine(fraTxt), 120, 420, 5400, 330);
    newLabel(QStringLiteral("点击文字后链接到的网址（网页）："), fraTxt, 120, 900, 3600);
    newLabel(QStringLiteral("[可空，请根据需求设置]"), fraTxt, 3600, 900, 1920);
    txtTxtLink = placed(new TextArea(fraTxt), 120, 1200, 5400, 1200);
    cmdClearLink = newButton(QStringLiteral("清空"), fraTxt, 4440, 2520, 1080, 400, [this] { cmdClearLink_Click(); });
    cmdClearLink->setToolTip(QStringLiteral("清空链接"));
    newLabel(QStringLiteral("注：1、链接网址可以是淘宝、拍拍、京东、天猫或微博、空间、论坛等的网址，"), fraTxt, 120, 3060, 5400, 540)
        ->setWordWrap(true);
    newLabel(QStringLiteral("总之就是您希望打开的那个网页的网址。"), fraTxt, 420, 3600, 5100);
    newLabel(QStringLiteral("2、链接网址是以“http://”开头的。"), fraTxt, 420, 3900, 5100);

    // The help panel.
    newLabel(QStringLiteral("如何获得阿里旺旺代码？"), this, 6240, 180, 5400);
    newLabel(QStringLiteral("请把下面的网址复制到IE中打开，然后在打开的页面右下方点击“旺遍天下”按钮，如下图所示："), this, 6240, 480,
             5520, 540)
        ->setWordWrap(true);
    txtWW = newAddressBox(wangWangHelpUrl(), this, 1080);
    cmdCopyWW = newButton(QStringLiteral("复 制"), this, 10440, 1050, 900, 390, [this] { cmdCopyWW_Click(); });
    labCopyWW = newLabel(QStringLiteral("复制成功"), this, 10440, 1500, 1200);
    labCopyWW->setVisible(false);
    imgHelpWW = placed(new QLabel(this), 6240, 1560, 4080, 1500);
    imgHelpWW->setPixmap(helpPageSketch(imgHelpWW->size()));
    newLabel(QStringLiteral("如何获得腾讯QQ代码？"), this, 6240, 3240, 5400);
    newLabel(QStringLiteral("请把下面的网址复制到IE中打开，注：需要登录QQ。"), this, 6240, 3540, 5520);
    txtQQ = newAddressBox(qqCodePageUrl(), this, 3900);
    cmdCopyQQ = newButton(QStringLiteral("复 制"), this, 10440, 3870, 900, 390, [this] { cmdCopyQQ_Click(); });
    labCopyQQ = newLabel(QStringLiteral("复制成功"), this, 10440, 4320, 1200);
    labCopyQQ->setVisible(false);
    newLabel(QStringLiteral("注：在淘宝网店中是无法插入腾讯QQ代码的，同理腾讯拍拍网店中也是无法插入阿里旺旺代码的。"), this, 6240, 4800,
             5520, 540)
        ->setWordWrap(true);

    cmdOK = newButton(QStringLiteral("&U.应用到网站模板中"), this, 6960, 6360, 2640, 480, [this] { cmdOK_Click(); });
    // OK starts disabled; enableApply turns it on after an option toggle or an edit of one of the
    // four boxes.
    cmdOK->setEnabled(false);
    cmdQuit = newButton(QStringLiteral("&B.返 回"), this, 9840, 6360, 1500, 480, [this] { cmdQuit_Click(); });

    // Every edit of the four boxes allows applying; entering one selects its whole text.
    const auto hook = [this](auto *box) {
        // The generic lambda serves both TextLine and TextArea boxes through their onChange and
        // onGotFocus hooks.
        box->onChange = [this] { enableApply(); };
        box->onGotFocus = [box] { box->SelectAll(); };
    };
    hook(txtIMName);
    hook(txtCode);
    hook(txtText);
    hook(txtTxtLink);
}

QString frm网店IM设置::wangWangHelpUrl()
{
    return blocks::http(blocks::hosts::kMarketWebHost, "/go/chn/aliwangwang/help.php");
}

QString frm网店IM设置::qqCodePageUrl() { return blocks::http(blocks::hosts::kChatBusinessHost, "/v3/widget.html"); }

void frm网店IM设置::Form_Load()
{
    // On a small screen the dialog is maximised instead of centred.
    if (gblnSmallScreen)
        setWindowState(Qt::WindowMaximized);
    else
        centreAboveMiddle();
    // The text frame is moved onto the code frame's position so that the two share one place.
    fraTxt->move(fraCode->pos());

    // The record arrives in gstrDlgPara(1) and is split with the menu database's separator: field
    // 1 holds the mode items, field 2 the code as one string, field 3 the text items.
    m_record = blocks::ModuleRecord::parse(gstrDlgPara.value(1), QString::fromUtf16(blocks::kMenuDB));
    m_mode = blocks::ItemList::split(m_record.field(1));
    m_code = m_record.field(2);
    m_text = blocks::ItemList::split(m_record.field(3));
    m_mode.removeLineBreaks(0);
    m_text.removeLineBreaks(0);

    // Any mode other than "0", an empty one included, selects a messenger option.
    if (m_mode.item(0) != QLatin1String("0")) {
        // A messenger other than QQ counts as WangWang.
        optSelect[m_mode.item(1) == QLatin1String("2") ? 2 : 1]->setChecked(true);
    } else {
        optSelect[0]->setChecked(true);
    }
    txtIMName->setText(m_mode.item(2));
    txtCode->setText(m_code);
    // Items 1 to 3 of the text list are not shown and pass through as read.
    txtText->setText(m_text.item(0));
    txtTxtLink->setText(m_text.item(4));
}

void frm网店IM设置::optSelect_Click(int index)
{
    fraTxt->setVisible(index == 0);
    fraCode->setVisible(index != 0);
    enableApply();
}

int frm网店IM设置::selectedOption() const
{
    // Returns the first checked option, or 0 when none is checked.
    for (int i = 0; i < int(optSelect.size()); ++i)
        if (optSelect[i]->isChecked())
            return i;
    return 0;
}

void frm网店IM设置::cmdOK_Click()
{
    const int option = selectedOption();
    // Typed text that would break the record is refused first, with the focus in its box.
    const std::vector<std::pair<QString, QWidget *>> typed =
        option == 0 ? std::vector<std::pair<QString, QWidget *>>{{txtText->Text(), txtText}, {txtTxtLink->Text(), txtTxtLink}}
                    : std::vector<std::pair<QString, QWidget *>>{{txtIMName->Text(), txtIMName}, {txtCode->Text(), txtCode}};
    for (const auto &[text, box] : typed) {
        if (!core::CheckTypedText(text)) {
            box->setFocus();
            return;
        }
    }

    if (option == 0) {
        // In text mode only item 0 of the mode list changes; the messenger, the contact name and
        // the code go back into the record as the members hold them.
        m_mode.setItem(0, QStringLiteral("0"));
        m_text.setItem(0, vb::Trim(txtText->Text()));
        // Both values are trimmed before they are stored, and the link then passes through
        // WithHttpScheme, while the boxes keep what was typed.
        m_text.setItem(4, core::WithHttpScheme(vb::Trim(txtTxtLink->Text())));
    } else {
        // Option 2 is QQ and the other code option is WangWang, matching the record value set
        // below.
        const auto messenger = option == 2 ? blocks::Messenger::QQ : blocks::Messenger::WangWang;
        m_mode.setItem(0, QStringLiteral("1"));
        m_mode.setItem(1, option == 2 ? QStringLiteral("2") : QStringLiteral("1"));
        m_mode.setItem(2, vb::Trim(txtIMName->Text()));
        m_code = vb::Trim(txtCode->Text());
        // A refused code returns before the record is written, so the dialog stays open and
        // gstrDlgPara is left as it was.
        if (!blocks::ContactCodeFits(messenger, m_code)) {
            platform::MsgBox(blocks::contactCodeRefusal(messenger), platform::vbInformation, QStringLiteral("提示"));
            return;
        }
    }
    // All three fields are rebuilt from the lists and the code; the record's other fields are not
    // set here.
    m_record.setField(1, m_mode.join());
    m_record.setField(2, m_code);
    m_record.setField(3, m_text.join());
    gstrDlgPara(1) = m_record.text();
    // Setting item 0 to "1" tells the caller that the record in item 1 was applied.
    gstrDlgPara(0) = QStringLiteral("1");
    Unload();
}

void frm网店IM设置::cmdQuit_Click() { Unload(); }

void frm网店IM设置::cmdCopyWW_Click()
{
    // The clipboard is cleared before the address goes in; only the pressed button's confirmation
    // is shown and the other one is hidden.
    platform::clipboard().clear();
    platform::clipboard().setText(txtWW->Text());
    labCopyWW->setVisible(true);
    labCopyQQ->setVisible(false);
}

void frm网店IM设置::cmdCopyQQ_Click()
{
    platform::clipboard().clear();
    platform::clipboard().setText(txtQQ->Text());
    labCopyQQ->setVisible(true);
    labCopyWW->setVisible(false);
}

void frm网店IM设置::cmdClearCode_Click() { txtCode->setText(QString()); }

void frm网店IM设置::cmdClearLink_Click() { txtTxtLink->setText(QString()); }
