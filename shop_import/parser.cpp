/*
 * Adapts the component object jm01 to PageParser. The constructor creates the object by class and
 * interface identifier. Each call wraps the page in a component string, calls the matching method,
 * passes its result code to pc::check and turns the answer back into a QString.
 */
#include "shop_import/parser.h"

#include "page_parser/jm01_interface.h"
#include "platform/com.h"

namespace shop_import {

namespace {

namespace pc = platform::com;

class Jm01 final : public PageParser {
public:
    Jm01() : m_obj(pc::CreateObject<lumeth::_jm01>(lumeth::CLSID_jm01, lumeth::IID__jm01)) {}

    QString strGetShopInfo(const QString &page) override { return text(&lumeth::_jm01::strGetShopInfo, page); }
    QString strGetHomeGoodsInfo(const QString &page) override
    {
        return text(&lumeth::_jm01::strGetHomeGoodsInfo, page);
    }
    // The component answers a 16-bit count, widened here to qint64. n starts at 0 so a call that
    // writes nothing still yields a defined value.
    qint64 intGetPages(const QString &capitalPage) override
    {
        pc::Text arg(capitalPage);
        std::int16_t n = 0;
        pc::check(m_obj->intGetPages(arg.ref(), &n), "intGetPages");
        return n;
    }
    QString strGetPageURL(const QString &page) override { return text(&lumeth::_jm01::strGetPageURL, page); }
    QString strGetGoodsInfo(const QString &page) override { return text(&lumeth::_jm01::strGetGoodsInfo, page); }

private:
    using Method = com::HRESULT (lumeth::_jm01::*)(com::BStr *, com::BStr *);
    // The shared path of the four text methods: the member pointer picks the method, and result
    // starts null for the component to fill.
    QString text(Method m, const QString &page)
    {
        pc::Text arg(page);
        com::BStr result = nullptr;
        pc::check((m_obj.get()->*m)(arg.ref(), &result), "jm01");
        return pc::takeText(result);
    }

    pc::Ptr<lumeth::_jm01> m_obj;
};

} // namespace

std::unique_ptr<PageParser> createJm01() { return std::make_unique<Jm01>(); }

} // namespace shop_import
