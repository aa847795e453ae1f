#include "blocks/frm网店IM设置.h"

#include "blocks/hosts.h"
#include "core/globals.h"
#include "core/userinput.h"
#include "core/vb.h"
#include "platform/services.h"

namespace blocks {
namespace {
QString host(std::u16string_view h) { return QString::fromUtf16(h.data(), h.size()); }
QString http(std::u16string_view h, const char *path) { return QStringLiteral("http://") + host(h) + QLatin1String(path); }
} // namespace

QStringList contactCodeFragments(Messenger messenger)
{
    if (messenger == Messenger::WangWang)
        return {http(hosts::kMarketWebHost, "/webww/ww.php"), http(hosts::kMarketImStatusHost, "/getcid.aw"),
                http(hosts::kMarketWebHost, "/go/act/other/wwgroup.php")};
    return {http(hosts::kChatContactHost, "/msgrd"), http(hosts::kChatSignatureHost, "/authd")};
}

bool ContactCodeFits(Messenger messenger, const QString &code)
{
    const QString c = vb::LCase(vb::Trim(code));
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
QLabel *label(const QString &text, QWidget *parent, int left, int top, int width, int height = 270)
{
    auto *l = new QLabel(text, parent);
    platform::setTwipsGeometry(l, left, top, width, height);
    return l;
}
} // namespace

frm网店IM设置::frm网店IM设置()
{
    setWindowTitle(QStringLiteral("设置网页即时聊天工具"));
    setFixedSize(platform::tw(12000), platform::tw(7200));

    // The kind of contact.
    label(QStringLiteral("请选择您的即时聊天工具类型："), this, 240, 180, 5400);
    const QStringList options{QStringLiteral("我没有即时聊天工具代码，只想在此处显示一行文字信息"),
                              QStringLiteral("阿里旺旺"), QStringLiteral("腾讯QQ")};
    for (int i = 0; i < 3; ++i) {
        auto *o = new QRadioButton(options[i], this);
        platform::setTwipsGeometry(o, 360, 480 + i * 330, 5400, 300);
        optSelect.push_back(o);
        QObject::connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optSelect_Click(i);
        });
    }

    // The contact code.
    fraCode = new QFrame(this);
    fraCode->setFrameShape(QFrame::StyledPanel);
    platform::setTwipsGeometry(fraCode, 240, 1560, 5640, 4560);
    label(QStringLiteral("即时聊天工具名称："), fraCode, 120, 120, 2400);
    txtIMName = new blocks::TextLine(fraCode);
    platform::setTwipsGeometry(txtIMName, 120, 420, 5400, 330);
    label(QStringLiteral("即时聊天工具代码："), fraCode, 120, 900, 2400);
    label(QStringLiteral("[注意控制字数，不要超出宽度范围]"), fraCode, 2520, 900, 3000);
    txtCode = new blocks::TextArea(fraCode);
    platform::setTwipsGeometry(txtCode, 120, 1200, 5400, 2640);
    cmdClearCode = new QPushButton(QStringLiteral("清空"), fraCode);
    cmdClearCode->setToolTip(QStringLiteral("清空链接"));
    platform::setTwipsGeometry(cmdClearCode, 4440, 3960, 1080, 400);

    // The text line, in the same place.
    fraTxt = new QFrame(this);
    fraTxt->setFrameShape(QFrame::StyledPanel);
    platform::setTwipsGeometry(fraTxt, 240, 1560, 5640, 4560);
    label(QStringLiteral("文字信息："), fraTxt, 120, 120, 1800);
    label(QStringLiteral("[注意控制字数，不要超出宽度范围]"), fraTxt, 2520, 120, 3000);
    txtText = new blocks::TextLine(fraTxt);
    platform::setTwipsGeometry(txtText, 120, 420, 5400, 330);
    label(QStringLiteral("点击文字后链接到的网址（网页）："), fraTxt, 120, 900, 3600);
    label(QStringLiteral("[可空，请根据需求设置]"), fraTxt, 3600, 900, 1920);
    txtTxtLink = new blocks::TextArea(fraTxt);
    platform::setTwipsGeometry(txtTxtLink, 120, 1200, 5400, 1200);
    cmdClearLink = new QPushButton(QStringLiteral("清空"), fraTxt);
    cmdClearLink->setToolTip(QStringLiteral("清空链接"));
    platform::setTwipsGeometry(cmdClearLink, 4440, 2520, 1080, 400);
    label(QStringLiteral("注：1、链接网址可以是淘宝、拍拍、京东、天猫或微博、空间、论坛等的网址，"), fraTxt, 120, 3060, 5400, 540)
        ->setWordWrap(true);
    label(QStringLiteral("总之就是您希望打开的那个网页的网址。"), fraTxt, 420, 3600, 5100);
    label(QStringLiteral("2、链接网址是以“http://”开头的。"), fraTxt, 420, 3900, 5100);

    // The help panel.
    label(QStringLiteral("如何获得阿里旺旺代码？"), this, 6240, 180, 5400);
    label(QStringLiteral("请把下面的网址复制到IE中打开，然后在打开的页面右下方点击“旺遍天下”按钮，如下图所示："), this, 6240, 480,
          5520, 540)
        ->setWordWrap(true);
    txtWW = new blocks::TextLine(this);
    txtWW->setText(wangWangHelpUrl());
    platform::setTwipsGeometry(txtWW, 6240, 1080, 4080, 330);
    cmdCopyWW = new QPushButton(QStringLiteral("复 制"), this);
    platform::setTwipsGeometry(cmdCopyWW, 10440, 1050, 900, 390);
    labCopyWW = label(QStringLiteral("复制成功"), this, 10440, 1500, 1200);
    labCopyWW->setVisible(false);
    label(QStringLiteral("如何获得腾讯QQ代码？"), this, 6240, 3240, 5400);
    label(QStringLiteral("请把下面的网址复制到IE中打开，注：需要登录QQ。"), this, 6240, 3540, 5520);
    txtQQ = new blocks::TextLine(this);
    txtQQ->setText(qqCodePageUrl());
    platform::setTwipsGeometry(txtQQ, 6240, 3900, 4080, 330);
    cmdCopyQQ = new QPushButton(QStringLiteral("复 制"), this);
    platform::setTwipsGeometry(cmdCopyQQ, 10440, 3870, 900, 390);
    labCopyQQ = label(QStringLiteral("复制成功"), this, 10440, 4320, 1200);
    labCopyQQ->setVisible(false);
    label(QStringLiteral("注：在淘宝网店中是无法插入腾讯QQ代码的，同理腾讯拍拍网店中也是无法插入阿里旺旺代码的。"), this, 6240, 4800,
          5520, 540)
        ->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("&U.应用到网站模板中"), this);
    platform::setTwipsGeometry(cmdOK, 6960, 6360, 2640, 480);
    cmdOK->setEnabled(false);
    cmdQuit = new QPushButton(QStringLiteral("&B.返 回"), this);
    platform::setTwipsGeometry(cmdQuit, 9840, 6360, 1500, 480);
    for (QPushButton *b : {cmdClearCode, cmdClearLink, cmdCopyWW, cmdCopyQQ, cmdOK, cmdQuit})
        b->setAutoDefault(false);

    for (blocks::TextLine *box : {txtIMName, txtText}) {
        box->onChange = [this] { enableApply(); };
        box->onGotFocus = [box] { box->SelectAll(); };
    }
    for (blocks::TextArea *box : {txtCode, txtTxtLink}) {
        box->onChange = [this] { enableApply(); };
        box->onGotFocus = [box] { box->SelectAll(); };
    }
    QObject::connect(cmdClearCode, &QPushButton::clicked, this, [this] { cmdClearCode_Click(); });
    QObject::connect(cmdClearLink, &QPushButton::clicked, this, [this] { cmdClearLink_Click(); });
    QObject::connect(cmdCopyWW, &QPushButton::clicked, this, [this] { cmdCopyWW_Click(); });
    QObject::connect(cmdCopyQQ, &QPushButton::clicked, this, [this] { cmdCopyQQ_Click(); });
    QObject::connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    QObject::connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
}

QString frm网店IM设置::wangWangHelpUrl()
{
    return blocks::http(blocks::hosts::kMarketWebHost, "/go/chn/aliwangwang/help.php");
}

QString frm网店IM设置::qqCodePageUrl() { return blocks::http(blocks::hosts::kChatBusinessHost, "/v3/widget.html"); }

void frm网店IM设置::Form_Load()
{
    if (gblnSmallScreen)
        setWindowState(Qt::WindowMaximized);
    else
        centreAboveMiddle();
    fraTxt->move(fraCode->pos());

    m_record = blocks::ModuleRecord::parse(gstrDlgPara.value(1), QString::fromUtf16(blocks::kMenuDB));
    m_mode = blocks::ItemList::split(m_record.field(1));
    m_code = m_record.field(2);
    m_text = blocks::ItemList::split(m_record.field(3));
    m_mode.removeLineBreaks(0);
    m_text.removeLineBreaks(0);

    if (m_mode.item(0) != QLatin1String("0")) {
        // A messenger other than QQ counts as WangWang.
        optSelect[m_mode.item(1) == QLatin1String("2") ? 2 : 1]->setChecked(true);
    } else {
        optSelect[0]->setChecked(true);
    }
    txtIMName->setText(m_mode.item(2));
    txtCode->setText(m_code);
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
        m_mode.setItem(0, QStringLiteral("0"));
        m_text.setItem(0, vb::Trim(txtText->Text()));
        m_text.setItem(4, core::WithHttpScheme(vb::Trim(txtTxtLink->Text())));
    } else {
        const auto messenger = option == 2 ? blocks::Messenger::QQ : blocks::Messenger::WangWang;
        m_mode.setItem(0, QStringLiteral("1"));
        m_mode.setItem(1, option == 2 ? QStringLiteral("2") : QStringLiteral("1"));
        m_mode.setItem(2, vb::Trim(txtIMName->Text()));
        m_code = vb::Trim(txtCode->Text());
        if (!blocks::ContactCodeFits(messenger, m_code)) {
            platform::MsgBox(blocks::contactCodeRefusal(messenger), platform::vbInformation, QStringLiteral("提示"));
            return;
        }
    }
    m_record.setField(1, m_mode.join());
    m_record.setField(2, m_code);
    m_record.setField(3, m_text.join());
    gstrDlgPara(1) = m_record.text();
    gstrDlgPara(0) = QStringLiteral("1");
    Unload();
}

void frm网店IM设置::cmdQuit_Click() { Unload(); }

void frm网店IM设置::cmdCopyWW_Click()
{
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
