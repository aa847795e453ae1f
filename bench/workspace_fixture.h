/*
 * Builds the workspace benchmarks' inputs as plain text. shopHomeTemplate joins a header, page
 * code with one Star/End region per instance, and one {*section} per kind holding {**Kind_i}
 * blocks made by the small record builders. Records separate items with kListSep and end each line
 * with "</F>\r\n"; most open with position(). User points the install and data folders at a
 * temporary directory, sets the globals and writes shopData() enciphered under gstrFileKey to
 * ShopDataPath(). downloadPath() reads gstrUserPath, so a User must exist before it is called and
 * must outlive any use of the files, which go when the User is destroyed.
 */
#pragma once
// The workspace benchmarks' material: a shop home template of 200 module instances as the
// catalogue hands it out, the shop data of an imported shop with 60 goods, and a logged-in user
// whose folders hold them. The template holds the usual kinds of a shop home page: 8 carousels,
// 40 text links, 16 scrolling strips, 80 goods slots, 16 contacts and 40 custom areas of the four
// kinds, besides the sign, the three links, the background and the music.
#include "core/cipher.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/shopdata.h"
#include "workspace/template/templatetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <stdexcept>

namespace wsbench {

// The per-kind instance counts; the static_assert below fails to compile unless they sum to 200,
// so raising one count means lowering another.
constexpr int kCarousels = 8, kTexts = 40, kStrips = 16, kGoods = 80, kContacts = 16;
constexpr int kW950 = 8, kLeft = 12, kRight = 12, kWP = 8;
static_assert(kCarousels + kTexts + kStrips + kGoods + kContacts + kW950 + kLeft + kRight + kWP == 200);

inline QString n(int i) { return QString::number(i); }

// A "{,}" list: every item followed by the separator.
inline QString list(const QStringList &items)
{
    // An empty list gives an empty string, not a lone separator. {"a","b"} gives "a", kListSep,
    // "b", kListSep.
    return items.isEmpty() ? QString() : items.join(workspace::kListSep) + workspace::kListSep;
}

// Fills %1 with 0 to 9, so every carousel or strip built with one pattern shows the same ten
// entries. For example, "s%1.jpg" gives s0.jpg to s9.jpg.
inline QString ten(const QString &pattern)
{
    QStringList items;
    for (int j = 0; j < 10; ++j)
        items << pattern.arg(j);
    return list(items);
}

// Each tag sits on its own line. The kind names used here differ from the page region names
// (LB_Pic against LBT_Code, Text against Txt_Code).
inline QString block(const QString &kind, int i, const QString &record)
{
    return QStringLiteral("{**") + kind + u'_' + n(i) + QStringLiteral("}\r\n") + record + QStringLiteral("{//") + kind + u'_' +
           n(i) + QStringLiteral("}\r\n");
}

inline QString section(const QString &name, const QString &content)
{
    return QStringLiteral("{*") + name + QStringLiteral("}\r\n") + content + QStringLiteral("{/") + name + QStringLiteral("}\r\n");
}

// region("Goods_Code", 3, x) gives "<!--Goods_Code3_Star-->x<!--Goods_Code3_End-->" and a line
// break; "Star" is spelled as the markers spell it.
inline QString region(const QString &name, int i, const QString &content)
{
    return QStringLiteral("<!--") + name + n(i) + QStringLiteral("_Star-->") + content + QStringLiteral("<!--") + name + n(i) +
           QStringLiteral("_End-->\r\n");
}

// Gives "0", left, top, each followed by the separator, then the line end.
inline QString position(int left, int top) { return list({QStringLiteral("0"), n(left), n(top)}) + QStringLiteral("</F>\r\n"); }

// The top steps 260 per instance, so carousel 2 sits at 820. Three ten-item lines (images, links,
// captions) are followed by five empty lines.
inline QString carousel(int i)
{
    return position(400, 300 + 260 * i) + QStringLiteral("750{,}250{,}</F>\r\n") +
           ten(QStringLiteral("http://img.kestrune.example/lb/%1.jpg")) + QStringLiteral("</F>\r\n") +
           ten(QStringLiteral("http://shop0.market.example/lb%1.htm")) + QStringLiteral("</F>\r\n") +
           ten(QStringLiteral("第%1张")) + QStringLiteral("</F>\r\n") + QStringLiteral("{,}</F>\r\n").repeated(5);
}

// Its second line holds two items, the text (with &nbsp; and <br />) and its address. These are
// the two items that applyEdit reads back through TextLinkItems.
inline QString textLink(int i)
{
    return position(30, 520 + 40 * i) + QStringLiteral("文字链接</F>\r\n") +
           list({QStringLiteral("新品上架&nbsp;第") + n(i) + QStringLiteral("期<br />全场包邮"),
                 QStringLiteral("http://shop0.market.example/new") + n(i) + QStringLiteral(".htm")}) +
           QStringLiteral("</F>\r\n{,}</F>\r\n{,}</F>\r\n");
}

// Unlike the other kinds it has no position() line. Its own seven-item first line places the top
// at 800 + 150i.
inline QString strip(int i)
{
    return list({QStringLiteral("0"), QStringLiteral("400"), n(800 + 150 * i), QStringLiteral("120"), QStringLiteral("120"),
                 QStringLiteral("750"), QStringLiteral("130")}) +
           QStringLiteral("</F>\r\n") + ten(QStringLiteral("http://img.kestrune.example/g/s%1.jpg")) + QStringLiteral("</F>\r\n") +
           ten(QStringLiteral("http://shop0.market.example/s%1.htm")) + QStringLiteral("</F>\r\n") +
           ten(QStringLiteral("滚动 %1")) + QStringLiteral("</F>\r\n");
}

// Lays goods four to a row, with i % 4 choosing the column and i / 4 the row. Instance 57 sits at
// left 400 and top 1100 + 260*14 = 4740.
inline QString goods(int i)
{
    return position(200 + 200 * (i % 4), 1100 + 260 * (i / 4)) +
           list({QStringLiteral("默认商品 ") + n(i), QStringLiteral("99.00")}) + QStringLiteral("</F>\r\n") +
           QStringLiteral("http://img.kestrune.example/g/d") + n(i) + QStringLiteral(".jpg{,}</F>\r\n") +
           QStringLiteral("http://shop0.market.example/d") + n(i) + QStringLiteral(".htm{,}</F>\r\n{,}</F>\r\n") +
           QStringLiteral("<div class=\"goods\"><a href=\"<!--Sell_URL-->\" target=\"_blank\"><img src=\"<!--Picture-->\" "
                          "width=\"160\" height=\"160\"></a>\r\n<p><!--Name--></p>\r\n<b>￥<!--Price--></b></div>{,}</F>\r\n") +
           QStringLiteral("{,}</F>\r\n").repeated(4);
}

// This record's link carries uid=demo, and the template nowhere holds seller1, so the uid=seller1
// that BM_OpenCatalogueTemplate looks for must come from the filled shop data. Code instances
// leave the last item empty.
inline QString contact(int i)
{
    // Even instances show the contact code, odd ones a text with a link.
    const bool code = i % 2 == 0;
    return position(30, 420 + 50 * i) +
           list({code ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("ww"), QStringLiteral("客服") + n(i)}) +
           QStringLiteral("</F>\r\n<a href=\"http://im.market.example/?uid=demo\"><img src=\"http://im.market.example/online.gif\" "
                          "alt=\"联系我\"></a></F>\r\n") +
           list({QStringLiteral("营业时间 9:00-22:00"), QStringLiteral("12px"), QStringLiteral("宋体"), QStringLiteral("#000000"),
                 code ? QString() : QStringLiteral("http://shop0.market.example/contact.htm")}) +
           QStringLiteral("</F>\r\n{,}</F>\r\n");
}

// The template as the catalogue hands it out (plain text).
inline QString shopHomeTemplate()
{
    // Opens the page with the background, music and sign regions and the three link markers; the
    // kinds' regions are appended after this.
    QString page = QStringLiteral(
        "<html>\r\n<head><title>两百个模块的店铺首页</title>\r\n<style type=\"text/css\">body{margin:0} .goods{float:left;width:190px}"
        "</style></head>\r\n<body style=\"<!--BackgroundColor_Star-->background-color: #FFFFFF;<!--BackgroundColor_End-->"
        "<!--BackgroundPic_Star--><!--BackgroundPic_End-->\">\r\n<!--Bgsound_Star--><bgsound src=\"\" loop=-1><!--Bgsound_End-->\r\n"
        "<!--Sign_Code_Star--><div class=\"sign\">默认招牌</div><!--Sign_Code_End-->\r\n"
        "<div class=\"nav\"><!--ShopHomeURL_Code--> | <!--CreditURL_Code--> | <!--FavoritesURL_Code--> | "
        "<a href=\"http://www.*.kestrune.example/\">官网</a></div>\r\n");
    // One accumulator per section. Each loop appends region i and block i together, so the page
    // and the sets always agree on indexes.
    QString lb, txt, scroll, gds, im, w950, left, right, wp;
    for (int i = 0; i < kW950; ++i) {
        page += region(QStringLiteral("Custom_W950_Code"), i, QStringLiteral("<div class=\"w950\">页头自定义区 ") + n(i) + QStringLiteral("</div>"));
        w950 += block(QStringLiteral("Custom_W950"), i, position(900, 160 + 60 * i));
    }
    for (int i = 0; i < kCarousels; ++i) {
        page += region(QStringLiteral("LBT_Code"), i, QStringLiteral("<div>轮播图 ") + n(i) + QStringLiteral("</div>"));
        lb += block(QStringLiteral("LB_Pic"), i, carousel(i));
    }
    // Order on the page: the W950 areas and carousels, then a left cell with left areas, contacts
    // and texts, then a right cell with WP areas, right areas, strips and goods.
    page += QStringLiteral("<table><tr>\r\n<td class=\"left\">\r\n");
    for (int i = 0; i < kLeft; ++i) {
        page += region(QStringLiteral("Custom_Left_Code"), i, QStringLiteral("<div>左侧自定义区 ") + n(i) + QStringLiteral("</div>"));
        left += block(QStringLiteral("Custom_Left"), i, position(150, 400 + 200 * i));
    }
    for (int i = 0; i < kContacts; ++i) {
        page += region(QStringLiteral("IM_Code"), i, QStringLiteral("客服 ") + n(i));
        im += block(QStringLiteral("IM"), i, contact(i));
    }
    for (int i = 0; i < kTexts; ++i) {
        page += region(QStringLiteral("Txt_Code"), i, QStringLiteral("文字 ") + n(i));
        txt += block(QStringLiteral("Text"), i, textLink(i));
    }
    page += QStringLiteral("</td>\r\n<td class=\"right\">\r\n");
    for (int i = 0; i < kWP; ++i) {
        page += region(QStringLiteral("Custom_WP_Code"), i, QStringLiteral("<div class=\"wp\">旺铺自定义区 ") + n(i) + QStringLiteral("</div>"));
        wp += block(QStringLiteral("Custom_WP"), i, position(920, 400 + 160 * i));
    }
    for (int i = 0; i < kRight; ++i) {
        page += region(QStringLiteral("Custom_Right_Code"), i, QStringLiteral("<div>右侧自定义区 ") + n(i) + QStringLiteral("</div>"));
        right += block(QStringLiteral("Custom_Right"), i, position(900, 700 + 120 * i));
    }
    for (int i = 0; i < kStrips; ++i) {
        page += region(QStringLiteral("ScrollPic_Code"), i, QStringLiteral("滚动图 ") + n(i));
        scroll += block(QStringLiteral("ScrollPic"), i, strip(i));
    }
    for (int i = 0; i < kGoods; ++i) {
        page += region(QStringLiteral("Goods_Code"), i, QStringLiteral("商品 ") + n(i));
        gds += block(QStringLiteral("Goods"), i, goods(i));
    }
    page += QStringLiteral("</td>\r\n</tr></table>\r\n<!--Bottom-Star--><div class=\"bottom\">页尾</div><!--Bottom-End-->\r\n"
                           "</body>\r\n</html>\r\n");

    // Twenty-seven slots, all "0" unless set below. The per-kind counts come from the same
    // constants as the loops, so the header always matches the number of blocks.
    QStringList counts(27, QStringLiteral("0"));
    counts[0] = n(kCarousels);
    counts[1] = QStringLiteral("1");
    counts[4] = n(kTexts);
    counts[5] = n(kStrips);
    counts[7] = QStringLiteral("1");
    counts[8] = n(kGoods);
    counts[10] = n(kContacts);
    counts[12] = n(kRight);
    counts[13] = n(kLeft);
    counts[14] = n(kW950);
    counts[15] = n(kWP);
    counts[16] = QStringLiteral("1");
    counts[18] = QStringLiteral("1");
    // list(counts) ends with a separator, as every other list does.
    const QString head = QStringLiteral("{*FHEAD}\r\n0{,}两百个模块{,}http://img.kestrune.example/mb/home200.jpg{,}</F>\r\n"
                                        "5.3{,}1200{,}20120301{,}1{,}0{,}0{,}0{,}0{,}0{,}</F>\r\n") +
                         QStringLiteral("{,}</F>\r\n").repeated(5) + QStringLiteral("950{,}9000{,}</F>\r\n") + list(counts) +
                         QStringLiteral("</F>\r\n{/FHEAD}\r\n");
    // The sign's HTML holds the <!--OfficialWebsiteURL--> and <!--*Shop*Name*--> markers.
    const QString sign = QStringLiteral(
        "0{,}10{,}10{,}</F>\r\n0{,}0{,}http://img.kestrune.example/mb/sign.jpg{,}</F>\r\n<div class=\"sign\" "
        "style=\"background:url(http://img.kestrune.example/mb/sign.jpg)\"><a href=\"http://<!--OfficialWebsiteURL-->/\">"
        "<!--*Shop*Name*--></a></div></F>\r\n{,}</F>\r\n示例店铺{,}</F>\r\n{,}</F>\r\n{,}</F>\r\n{,}</F>\r\n{,}</F>\r\n{,}</F>\r\n"
        "0{,}0{,}</F>\r\n{,}</F>\r\n{,}</F>\r\n{,}</F>\r\n{,}</F>\r\n</F>\r\n");
    return head + QStringLiteral("{*HTML_Code*}\r\n") + page + QStringLiteral("{/HTML_Code/}\r\n") +
           section(QStringLiteral("HTML_Background"), QStringLiteral("#F0F0F0{,}http://img.kestrune.example/mb/bg.jpg{,}</F>\r\n{,}</F>\r\n")) +
           section(QStringLiteral("HTML_Bgsound"), QStringLiteral("1{,}http://img.kestrune.example/mb/music.mp3{,}3{,}</F>\r\n")) +
           section(QStringLiteral("HTML_Sign_Set"), sign) +
           section(QStringLiteral("HTML_ShopHomeURL_Set"),
                   position(20, 130) + QStringLiteral("<a href=\"http://shop0.market.example/\">首页</a>{,}</F>\r\n")) +
           section(QStringLiteral("HTML_CreditURL_Set"),
                   position(80, 130) + QStringLiteral("<a href=\"http://rate.market.example/0.htm\">信用评价</a>{,}</F>\r\n")) +
           section(QStringLiteral("HTML_Favorites_Set"),
                   position(140, 130) + QStringLiteral("<a href=\"http://fav.market.example/0\">收藏本店</a>{,}</F>\r\n")) +
           section(QStringLiteral("HTML_IntroduceURL_Set"), position(0, 0) + QStringLiteral("http://shop0.market.example/intro.htm{,}</F>\r\n")) +
           section(QStringLiteral("Custom_W950_Area_Set"), w950) + section(QStringLiteral("Custom_Left_Area_Set"), left) +
           section(QStringLiteral("Custom_Right_Area_Set"), right) + section(QStringLiteral("Custom_WP_Area_Set"), wp) +
           section(QStringLiteral("HTML_LB_Pic"), lb) + section(QStringLiteral("HTML_IM_Set"), im) +
           section(QStringLiteral("HTML_Text_Set"), txt) + section(QStringLiteral("HTML_ScrollPic_Set"), scroll) +
           section(QStringLiteral("HTML_Goods_Set"), gds);
}

// The shop data of an imported shop with 60 goods.
inline QString shopData()
{
    // Each goods row holds an address, an image, a name and a price separated by </F> and ends in
    // <//R>. Row 19 reads "商品 19 连衣裙" at 19.50, the name BM_OpenCatalogueTemplate checks for.
    // There are 60 rows against 80 goods slots.
    QString s = QStringLiteral(
        "{*FHEAD}2026-12-01{,}</F>demo{,}演示小店{,}卖家甲{,}http://shop123.market.example/{,}http://rate.market.example/123.htm{,}"
        "http://shop123.market.example/intro.htm{,}</F><a href=\"http://fav.market.example/123\">收藏本店</a>{,}</F>"
        "<a href=\"http://im.market.example/?uid=seller1\"><img src=\"http://im.market.example/online.gif\"></a>{,}</F>{/FHEAD}"
        "{*TB_Goods}");
    for (int r = 0; r < 60; ++r)
        s += QStringLiteral("http://item.market.example/%1.htm</F>http://img.market.example/%1.jpg</F>商品 %1 连衣裙</F>%1.50</F><//R>")
                 .arg(r);
    return s + QStringLiteral("GoodsDB<///T>{/TB_Goods}");
}

// Creates the parent folders and truncates any earlier file; an open that fails throws
// std::runtime_error. The file closes when f leaves scope.
inline void writeEnciphered(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(core::EncodeText(text, gstrFileKey));
}

// The installation and data folders of a logged-in user with imported shop data.
struct User {
    // Declared first, so the folder exists before the constructor body uses its path; it is
    // removed with the User.
    QTemporaryDir dir;
    User()
    {
        // The install folder is set before setStartupValues runs. gUserName is set before
        // userDir() uses it, and the shop data is written last, once every folder and global is in
        // place.
        core::paths::setInstallDir(dir.path());
        core::setStartupValues();
        gUserName = QStringLiteral("demo");
        gstrUserPath = core::paths::userDir(gUserName);
        gstrDataPath = QDir(dir.path()).filePath(QStringLiteral("data"));
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        gstrUserInfo.ReDim(0, 30);
        writeEnciphered(core::shopdata::ShopDataPath(), shopData());
    }
};

// The catalogue's download of the template, where the catalogue window leaves it.
inline QString downloadPath() { return core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("t.gif")); }

} // namespace wsbench
