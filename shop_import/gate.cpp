/*
 * Checks the address typed into the address dialog and gives the error text for each failed check.
 * CheckShopAddress trims the text and rejects it when empty. It then requires "." + the
 * marketplace domain somewhere in the lower-cased text, drops one trailing slash and puts the http
 * scheme in front of an address that has none.
 */
#include "shop_import/gate.h"

#include "core/userinput.h"
#include "core/vb.h"
#include "page_parser/market.h"

namespace shop_import {

ShopAddress CheckShopAddress(const QString &typed)
{
    QString text = vb::Trim(typed);
    if (text.isEmpty())
        return {ShopAddress::Empty, {}};
    const QString domain = QStringLiteral(".")
        + QString::fromUtf16(lumeth::market::kDomain.data(), qsizetype(lumeth::market::kDomain.size()));
    if (!vb::LCase(typed).contains(domain))
        return {ShopAddress::NotShop, {}};
    // Only one slash is dropped: "abc/" becomes "abc", while "abc//" keeps one slash.
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    // An address that has a scheme keeps it ("https://..." is not given "http://" in front).
    return {ShopAddress::Ok, vb::Trim(core::WithHttpScheme(text))};
}

QString addressMessage(ShopAddress::Check check)
{
    switch (check) {
    case ShopAddress::Empty:
        return QStringLiteral("错误！请您先在输入框中输入您的淘宝店铺网址。");
    case ShopAddress::NotShop:
        return QStringLiteral("错误！您输入的不是正确的淘宝店铺网址，请更正后再继续。");
    case ShopAddress::Ok:
        break;
    }
    // Ok has no message, so it returns an empty string.
    return QString();
}

QString unopenedAddressMessage(const QString &address)
{
    return QStringLiteral("错误！无法打开淘宝店铺网址：") + address + QStringLiteral("\r\r")
           + QStringLiteral("请您确认网址是否正确，更正后再继续。");
}

} // namespace shop_import
