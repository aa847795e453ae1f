#include "shop_import/importstate.h"

#include "core/recordtext.h"
#include "core/shopdata.h"
#include "core/vb.h"
#include "shop_import/oldlayout.h"
#include "page_parser/recordvalue.h"
#include "platform/error.h"

namespace shop_import {

namespace {
const QString kMarketWord = QStringLiteral("淘宝");
const QString kPagePlaceholder = QStringLiteral("<!--Page-->");
} // namespace

bool isMarketplacePage(const QString &text) { return text.contains(kMarketWord); }

namespace {

// The page's text as the header is read from it. The parser copies the shop's title, name,
// keeper and member name out of the page as they stand (the title in capitals), so a record
// terminator, the list separator or a section marker in one of them would shift the header's
// items or end a record or the block early. They are taken out of the page before the header is
// read, in whatever case the page writes their letters, until none is left (taking one out may
// join the pieces of another); one pass over the page does it. A value read from the page
// whole is then clean as it is: a keeper written "a{,}</F>b" is "ab", where cleaning the value
// read from the page as it stands would stop at the "<" and keep only "a". The goods are read
// from the page as it is: the parser cleans each goods value on its own.
QString pageForHeader(const QString &page)
{
    return lumeth::recordvalue::cleaned(page, lumeth::recordvalue::Letters::EitherCase);
}

} // namespace

ImportState::ImportState(ParserFactory parsers) : m_parsers(std::move(parsers)) {}

QString ImportState::refusalMessage()
{
    return QStringLiteral("很抱歉！当前版本尚未提供“旗舰版”店铺的导入。") + QStringLiteral("\r\r")
        + QStringLiteral("注：当前版本只提供“扶植版”、“标准版”、“拓展版”、“旺铺2012”店铺的导入。")
        + QStringLiteral("\r\r") + QStringLiteral("   “旗舰版”店铺的导入将在后续版本中提供。");
}

QString ImportState::failureMessage() { return QStringLiteral("导入数据失败！请您稍后再试。"); }

QString ImportState::firstListUrl() const
{
    const QString base = m_context.listBase;
    return base + (base.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + QStringLiteral("search.htm");
}

ImportState::Start ImportState::start(const QString &homeText, const ImportContext &context)
{
    if (!isMarketplacePage(homeText))
        return Start::NotMarketplace;
    m_context = context;
    m_layout = DetectLayout(homeText);
    m_header = core::shopdata::HeaderRecord0(context.stamp, context.user);
    m_goods.clear();
    m_pageNo = 0;
    m_pageCount = 0;
    m_pageUrls.clear();
    m_pageOpened.clear();
    m_saved = false;
    if (m_layout == layout旗舰)
        return Start::Refused;
    if (m_layout == layoutNewer) {
        try {
            readHomeNewer(homeText);
        } catch (const platform::VbError &) {
            return Start::ParserFailed;
        }
        if (!m_header.contains(QStringLiteral("{*FHEAD}")))
            return Start::ParserFailed;
    } else {
        m_header = ReadOldHeader(homeText, m_header, core::CleanRecordValue(context.shopUrl));
        ReadOldHomeGoods(homeText, m_goods);
    }
    m_progress = 10;
    m_pageNo = 1;
    return Start::Paging;
}

void ImportState::readHomeNewer(const QString &text)
{
    std::unique_ptr<PageParser> jm01 = m_parsers();
    QString header = jm01->strGetShopInfo(pageForHeader(text));
    header = vb::Replace(header, QStringLiteral("<!--gstrUserInfo(0, 3)-->"), core::CleanRecordValue(m_context.stamp));
    header = vb::Replace(header, QStringLiteral("<!--gUserName-->"), core::CleanRecordValue(m_context.user));
    header = vb::Replace(header, QStringLiteral("<!--TBShopURL-->"), core::CleanRecordValue(m_context.shopUrl));
    // Whatever the parser put into the block, every item of it is cleaned once more, so the
    // file reads back whole.
    m_header = core::shopdata::CleanHeaderBlock(header);
    QString goods;
    try {
        goods = jm01->strGetHomeGoodsInfo(text);
    } catch (const platform::VbError &) {
        return; // the header alone
    }
    mergeTables(goods);
}

void ImportState::mergeTables(const QString &tables)
{
    if (tables == QLatin1String("Null"))
        return;
    const StrArray sell = core::ParseTable(QStringLiteral("SellURL"), tables);
    if (core::IsNullTable(sell))
        return;
    const StrArray pic = core::ParseTable(QStringLiteral("PicURL"), tables);
    const StrArray name = core::ParseTable(QStringLiteral("Name"), tables);
    const StrArray price = core::ParseTable(QStringLiteral("Price"), tables);
    for (qsizetype i = 0; i < sell.cols() && !m_goods.full(); ++i)
        m_goods.merge({sell.value(0, i), pic.value(0, i), name.value(0, i), price.value(0, i)},
                      GoodsList::Update::Parser);
}

ImportState::Next ImportState::pageLoaded(const QString &text)
{
    if (m_saved || m_pageNo < 1)
        return {};
    if (isMarketplacePage(text)) {
        if (m_layout == layoutNewer) {
            try {
                std::unique_ptr<PageParser> jm01 = m_parsers();
                if (m_pageNo == 1) {
                    m_pageCount = jm01->intGetPages(upperText(text));
                    if (m_pageCount > 1) {
                        const QString tmpl = jm01->strGetPageURL(text);
                        for (qint64 i = 2; i <= std::min(m_pageCount, kMaxPages); ++i)
                            m_pageUrls.append(tmpl.isEmpty() ? QString() : vb::Replace(tmpl, kPagePlaceholder, QString::number(i)));
                    }
                }
                mergeTables(jm01->strGetGoodsInfo(text));
            } catch (const platform::VbError &) {
                // a page the parser cannot read is skipped
            }
        } else {
            if (m_pageNo == 1) {
                m_pageCount = ReadOldPageCount(text, m_pageCount);
                if (m_pageCount >= 2) {
                    const QString tmpl = ReadOldPageTemplate(text, m_context.shopUrl);
                    for (qint64 i = 2; i <= std::min(m_pageCount, kMaxPages); ++i)
                        m_pageUrls.append(vb::Replace(tmpl, kPagePlaceholder, QString::number(i)));
                }
            }
            ReadOldListGoods(text, m_goods);
        }
        m_pageOpened.resize(m_pageUrls.size());
    }
    return openNext();
}

ImportState::Next ImportState::openNext()
{
    // Pages that cannot be looked up (no list, an empty address, one already opened) are
    // passed over; past the last one, or with the file full, the import saves.
    for (;;) {
        if (m_goods.full() || m_pageNo >= m_pageCount || m_pageNo - 1 >= m_pageUrls.size()) {
            m_saved = true;
            return {Next::Save, {}};
        }
        ++m_pageNo;
        const qsizetype row = m_pageNo - 2;
        if (m_pageOpened[row] || m_pageUrls[row].isEmpty())
            continue;
        m_pageOpened[row] = true;
        if (m_pageNo % 2 == 0)
            m_progress = int(vb::Int(double(m_pageNo) / double(m_pageCount + 1) * 100));
        return {Next::Open, m_pageUrls[row]};
    }
}

QString ImportState::fileText() const { return core::shopdata::ImportText(m_header, m_goods.items()); }

WatchdogTick watchdogTick(qint64 &count, const std::function<QString()> &readPage)
{
    WatchdogTick t;
    ++count;
    if (count >= 16) {
        try {
            t.ready = isMarketplacePage(readPage());
        } catch (const platform::VbError &) {
        }
    }
    if (count > 60) {
        count = 0;
        t.ask = true;
    }
    return t;
}

} // namespace shop_import
