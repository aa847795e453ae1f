// bench-libs: Lumeth
// The page readers of Lumeth, called through the library's interface, on shop pages of 1 and
// 2 MiB of markup (characters), and all of them on hostile text of 1.25 and 10 MiB: each reader
// must take time linear in the page's length.
#include "page_parser/jm01_interface.h"
#include "tests/page_parser/hostile_pages.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" com::HRESULT DllGetClassObject(const com::Guid *clsid, const com::Guid *iid, void **object);

namespace {

// A shop page of the newer layout: goods-list items (every item distinct but every fifth,
// which repeats an earlier address), then the shop header, the pager and the page info. With
// the header and the pager after the goods, every reader scans the whole page.
std::u16string shopPage(std::size_t characters)
{
    const std::string tail =
        "<DIV class=shop-header><TITLE>Shop - Happy Shop</TITLE>\n"
        "<SPAN class=title title=keeper>Keeper Wang</SPAN>"
        "<SPAN class=ww-light data-nick=\"happynick\" data-display=\"inline\"></SPAN>\n"
        "<A href=\"http://rate.marketplace.example/user-rate-8f3a2.htm\" target=_blank>rate</A>\n"
        "<A class=\"shop-collect iconfont J_TCollectShop J_TGoldlog\" "
        "href=\"//favorite.marketplace.example/popup/add.htm?id=1&amp;itemtype=0\">fav</A></DIV>\n"
        "<DIV class=pagination><A class=page-cur>1</A><A href=\"//shop1.marketplace.example/"
        "search.htm?search=y&amp;pageNo=2#anchor\">2</A><SPAN class=page-info>1/7</SPAN></DIV>"
        "</BODY></HTML>";
    std::string p = "<HTML><BODY>\n";
    for (int i = 0; p.size() + tail.size() < characters; ++i) {
        const std::string id = std::to_string(i % 5 == 4 ? i - 3 : i);
        p += "<DL class=\"item \" data-id=\"" + id + "\">\n<DT class=photo><A href=\"//item.marketplace.example/"
             "item.htm?id=" + id + "\" target=_blank><IMG alt=\"\" src=\"//img.marketplace.example/bao/" + id
            + ".jpg\"></A></DT>\n<DD class=detail><A class=item-name href=\"//item.marketplace.example/item.htm?id="
            + id + "\" target=_blank>Item number " + id + "</A>\n<DIV class=attribute><SPAN class=symbol>Y</SPAN>"
            "<SPAN class=c-price>" + std::to_string(i % 1000) + ".50</SPAN></DIV></DD></DL>\n";
    }
    p += tail;
    return std::u16string(p.begin(), p.end());
}

std::u16string upper(std::u16string s)
{
    for (auto &c : s)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 32);
    return s;
}

lumeth::_jm01 *createJm01()
{
    void *f = nullptr;
    if (DllGetClassObject(&lumeth::CLSID_jm01, &com::IID_IClassFactory, &f) != com::S_OK)
        std::abort();
    void *o = nullptr;
    if (static_cast<com::IClassFactory *>(f)->CreateInstance(nullptr, lumeth::IID__jm01, &o) != com::S_OK)
        std::abort();
    static_cast<com::IClassFactory *>(f)->Release();
    return static_cast<lumeth::_jm01 *>(o);
}

using TextMethod = com::HRESULT (lumeth::_jm01::*)(com::BStr *, com::BStr *);

void runText(benchmark::State &state, TextMethod method, bool upperCased)
{
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    const std::u16string page = upperCased ? upper(shopPage(size)) : shopPage(size);
    com::BStr in = com::allocString(page);
    lumeth::_jm01 *o = createJm01();
    for (auto _ : state) {
        com::BStr out = nullptr;
        if ((o->*method)(&in, &out) != com::S_OK)
            state.SkipWithError("call failed");
        benchmark::DoNotOptimize(out);
        com::freeString(out);
    }
    o->Release();
    com::freeString(in);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size() * sizeof(char16_t)));
}

void BM_strGetShopInfo(benchmark::State &s) { runText(s, &lumeth::_jm01::strGetShopInfo, false); }
void BM_strGetHomeGoodsInfo(benchmark::State &s) { runText(s, &lumeth::_jm01::strGetHomeGoodsInfo, false); }
void BM_strGetGoodsInfo(benchmark::State &s) { runText(s, &lumeth::_jm01::strGetGoodsInfo, false); }
void BM_strGetPageURL(benchmark::State &s) { runText(s, &lumeth::_jm01::strGetPageURL, false); }

void BM_intGetPages(benchmark::State &state)
{
    const std::u16string page = upper(shopPage(static_cast<std::size_t>(state.range(0))));
    com::BStr in = com::allocString(page);
    lumeth::_jm01 *o = createJm01();
    for (auto _ : state) {
        std::int16_t pages = 0;
        o->intGetPages(&in, &pages);
        benchmark::DoNotOptimize(pages);
    }
    o->Release();
    com::freeString(in);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size() * sizeof(char16_t)));
}

constexpr std::int64_t kMiB = 1 << 20;

// Hostile text of `units` code units: 0, one goods-list item repeated; 1, random code units (zero
// units and lone surrogates included) sprinkled with the readers' markers.
std::u16string hostilePage(int kind, std::size_t units)
{
    return kind == 0 ? hostilepages::repeatedItem(units) : hostilepages::binary(units);
}

// Every reader, one after the other, on a hostile page of 1.25 and 10 MiB code units: the time
// must grow eightfold, as the length does.
void BM_AllReadersOnHostilePage(benchmark::State &state)
{
    const int kind = static_cast<int>(state.range(0));
    const std::u16string page = hostilePage(kind, static_cast<std::size_t>(state.range(1)));
    com::BStr in = com::allocString(page);
    lumeth::_jm01 *o = createJm01();
    for (auto _ : state) {
        for (TextMethod m : {&lumeth::_jm01::strGetShopInfo, &lumeth::_jm01::strGetGoodsInfo,
                             &lumeth::_jm01::strGetHomeGoodsInfo, &lumeth::_jm01::strGetPageURL}) {
            com::BStr out = nullptr;
            (o->*m)(&in, &out);
            benchmark::DoNotOptimize(out);
            com::freeString(out);
        }
        std::int16_t pages = 0;
        o->intGetPages(&in, &pages);
        benchmark::DoNotOptimize(pages);
    }
    o->Release();
    com::freeString(in);
    state.SetLabel(kind == 0 ? "one item repeated" : "binary");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size() * sizeof(char16_t)));
}

} // namespace

BENCHMARK(BM_strGetShopInfo)->Arg(kMiB)->Arg(2 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strGetHomeGoodsInfo)->Arg(kMiB)->Arg(2 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strGetGoodsInfo)->Arg(kMiB)->Arg(2 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strGetPageURL)->Arg(kMiB)->Arg(2 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_intGetPages)->Arg(kMiB)->Arg(2 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllReadersOnHostilePage)
    ->ArgsProduct({{0, 1}, {10 * kMiB / 8, 10 * kMiB}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
