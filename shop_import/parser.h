#pragma once
// The page-parser class jm01 as the import uses it: created by class identifier through the
// component layer, one object per import click and one per goods-list page read, called with
// the page text and released when the caller is done.
#include <QString>

#include <functional>
#include <memory>

namespace shop_import {

class PageParser {
public:
    virtual ~PageParser() = default;
    virtual QString strGetShopInfo(const QString &page) = 0;
    virtual QString strGetHomeGoodsInfo(const QString &page) = 0;
    virtual qint64 intGetPages(const QString &capitalPage) = 0;
    virtual QString strGetPageURL(const QString &page) = 0;
    virtual QString strGetGoodsInfo(const QString &page) = 0;
};

// Creates a parser object; fails with platform::VbError when the class cannot be created.
using ParserFactory = std::function<std::unique_ptr<PageParser>()>;

// jm01 created by its class identifier through the component layer.
std::unique_ptr<PageParser> createJm01();

} // namespace shop_import
