/*
 * Builds a fixed-size warning notice with an icon, a heading, fifteen text labels, a red rule that
 * fades out under the heading, and a close button. The constructor does all the work. The texts
 * and places arrays are parallel tables matched by index, and Label1 keeps that same index order,
 * so Label1[0] is the heading and Label1[13] is the address line. The close button only unloads
 * the form.
 */
#include "shell/frmNetError.h"

#include "shell/netwindows.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {

// The rule under the heading.
QPixmap rulePixmap(int width, int height)
{
    // Filling with transparent first gives the pixmap a defined alpha channel, so the gradient's
    // fading end shows the window behind it.
    QPixmap p(width, height);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    // The gradient runs horizontally across the full width, from opaque red at the left edge to
    // the same red at zero alpha at the right edge.
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, QColor(0xC0, 0x30, 0x30));
    g.setColorAt(1, QColor(0xC0, 0x30, 0x30, 0));
    painter.fillRect(p.rect(), g);
    return p;
}

} // namespace

frmNetError::frmNetError()
{
    setWindowTitle(QStringLiteral("提示"));
    platform::setTwipsGeometry(this, 0, 0, 6270, 6195);
    // Locking the window to the size just set keeps the absolute twips layout below from being
    // stretched or squeezed.
    setFixedSize(size());

    QFont text(QStringLiteral("宋体"));
    text.setPointSizeF(10.5);
    QFont heading(QStringLiteral("宋体"));
    heading.setPointSizeF(12);
    setFont(text);

    Image1 = new QLabel(this);
    platform::setTwipsGeometry(Image1, 300, 240, 480, 480);
    // The icon pixmap is requested at the same 480-twip extent as the label that holds it.
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(platform::tw(480)));

    // Array order is not display order; each text is positioned by the entry at the same index in
    // places. For example, index 14 (the first numbered cause) sits at top 2400, between index 2
    // at 2070 and index 3 at 2700.
    const QString texts[15] = {
        QStringLiteral("遇到错误！"),
        QStringLiteral("无法连接到Kestrune网络服务器"),
        QStringLiteral("可能是由以下原因造成："),
        QStringLiteral("2、计算机没有连接互联网；"),
        QStringLiteral("3、需要通过代理上网，但没有设置代理；"),
        QStringLiteral("4、您的电脑安装了个人防火墙；"),
        QStringLiteral("5、某些杀毒或安全卫士软件可能会限制本机软件连"),
        QStringLiteral("如果您是安装完Kestrune软件后第一次运行时遇到此问题，"),
        QStringLiteral("则建议您重新启动电脑后再试一试。"),
        QStringLiteral("接到互联网，Kestrune软件在注册、登录验证及"),
        QStringLiteral("装修网店时需要连网读取相关信息及上传装修图"),
        QStringLiteral("片等操作，因此请在这些杀毒或安全卫士软件的"),
        QStringLiteral("设置功能下设置允许Kestrune软件连接网络；"),
        QStringLiteral("6、登录Kestrune官网(") + shell::makerSiteAddress() + QStringLiteral(")获取更多帮助。"),
        QStringLiteral("1、网络拥堵，请您稍后重试；"),
    };
    // Left, top, width, height in twips, by index.
    struct Place {
        int left, top, width, height;
    };
    constexpr int left = 360;
    constexpr int indent = 675; // lines that continue cause 5 start under its text
    // This is 5730 twips: the window width less the 360 left margin and a 180 right margin.
    // Indented continuation lines get 6270 - 675 - 180 = 5415.
    constexpr int width = 6270 - left - 180;
    const Place places[15] = {
        {1020, 270, 5000, 330},            // 0 heading
        {1020, 660, 5000, 300},            // 1
        {left, 2070, width, 300},          // 2
        {left, 2700, width, 300},          // 3
        {left, 3000, width, 300},          // 4
        {left, 3300, width, 300},          // 5
        {left, 3600, width, 300},          // 6
        {left, 1320, width, 300},          // 7
        {left, 1620, width, 300},          // 8
        {indent, 3900, 6270 - indent - 180, 300},  // 9
        {indent, 4200, 6270 - indent - 180, 300},  // 10
        {indent, 4500, 6270 - indent - 180, 300},  // 11
        {indent, 4800, 6270 - indent - 180, 300},  // 12
        {left, 5100, width, 600},          // 13, two lines when the address is long
        {left, 2400, width, 300},          // 14
    };
    for (int i = 0; i < 15; ++i) {
        auto *l = new QLabel(texts[i], this);
        // Plain text keeps any character in the site address from being read as markup.
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        platform::setTwipsGeometry(l, places[i].left, places[i].top, places[i].width, places[i].height);
        // The two lines below rely on Label1 holding the labels in loop index order.
        Label1.push_back(l);
    }
    Label1[0]->setFont(heading);
    // Wrapping lets the address line use the second row of its 600-twip height instead of being
    // cut off at the label's edge.
    Label1[13]->setWordWrap(true);

    Image2 = new QLabel(this);
    platform::setTwipsGeometry(Image2, 300, 1080, 5670, 30);
    // The rule is drawn at the same 5670 by 30 extent as its label.
    Image2->setPixmap(rulePixmap(platform::tw(5670), platform::tw(30)));

    cmdClose = new QPushButton(QStringLiteral("&C.关 闭"), this);
    // The button is centred horizontally: (6270 - 1215) / 2 = 2527 with integer division.
    platform::setTwipsGeometry(cmdClose, (6270 - 1215) / 2, 5715, 1215, 375);
    QObject::connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    // Centring comes last, once the fixed size is known.
    centreOnScreen();
}

void frmNetError::cmdClose_Click() { Unload(); }
