// libFuzzer target of one page reader (chosen by FUZZ_READER_<name> at compile time).
//
// The first byte chooses how the rest becomes page text: bit 0 set reads it as UTF-16LE code
// units (binary text: zero units, lone surrogates), clear widens each byte to one unit (so
// the markers of the dictionary appear as they are); bit 1 upper-cases the text first, as the
// caller of the page-count reader does.
#include "page_parser/readers.h"
#include "page_parser/text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::u16string pageText(const std::uint8_t *data, std::size_t size)
{
    std::u16string page;
    if (size == 0)
        return page;
    const std::uint8_t mode = data[0];
    ++data;
    --size;
    if (mode & 1) {
        page.resize(size / 2);
        for (std::size_t i = 0; i < page.size(); ++i)
            page[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    } else {
        page.assign(data, data + size);
    }
    if (mode & 2)
        page = lumeth::text::upper(page);
    return page;
}

[[maybe_unused]] std::size_t count(const std::u16string &s, std::u16string_view piece)
{
    std::size_t n = 0;
    for (std::size_t at = s.find(piece); at != std::u16string::npos; at = s.find(piece, at + piece.size()))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::u16string page = pageText(data, size);
#if defined(FUZZ_READER_shop_info)
    const std::u16string r = lumeth::strGetShopInfo(page);
    if (r.rfind(u"{*FHEAD}", 0) != 0 || r.size() < 16 || r.compare(r.size() - 8, 8, u"{/FHEAD}") != 0)
        std::abort();
    // Ten records of ten items each, whatever the page's texts hold.
    if (count(r, u"</F>") != 10 || count(r, u"{,}") != 100 || count(r, u"<//R>") != 0 || count(r, u"<///T>") != 0)
        std::abort();
#elif defined(FUZZ_READER_pages)
    lumeth::intGetPages(page);
#elif defined(FUZZ_READER_page_url)
    const std::u16string r = lumeth::strGetPageURL(page);
    if (!r.empty() && r.rfind(u"http://", 0) != 0)
        std::abort();
#elif defined(FUZZ_READER_goods_info)
    const std::u16string r = lumeth::strGetGoodsInfo(page);
    if (r != u"Null" && (r.size() < 16 || r.compare(r.size() - 16, 16, u"<//R>Price<///T>") != 0))
        std::abort();
    // Four tables of one row, a field for each item in each: no value holds a sequence.
    if (r != u"Null" && (count(r, u"<///T>") != 4 || count(r, u"<//R>") != 4 || count(r, u"</F>") % 4 != 0))
        std::abort();
#elif defined(FUZZ_READER_home_goods_info)
    if (lumeth::strGetHomeGoodsInfo(page) != lumeth::strGetGoodsInfo(page))
        std::abort();
#else
#error "choose a reader with FUZZ_READER_<name>"
#endif
    return 0;
}
