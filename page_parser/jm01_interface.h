#pragma once
// The page-parser class jm01 of the Lumeth library as its callers see it: the class and
// interface identifiers and the interface _jm01. Every version of the library keeps these
// identifiers and the method order, because a newer library file is used under the
// registration of the old one.
//
// Every method takes its one page text by reference (the caller's text; the method neither
// changes nor frees it) and hands its result out through the last parameter. A text result is
// allocated by the library and freed by the caller with com::freeString. A method returns
// S_OK for any page text; it fails only with E_POINTER for a null result pointer and with
// E_OUTOFMEMORY.
#include "page_parser/com_abi.h"

namespace lumeth {

inline constexpr com::Guid CLSID_jm01 = com::Guid::from("{C394C013-F609-475A-BC9D-3B9683622F25}");
inline constexpr com::Guid IID__jm01 = com::Guid::from("{6164AE98-261B-474D-A5D6-798DEB874BED}");

// Dual: its function table holds IUnknown's three and IDispatch's four entries, then the six
// methods below in this order; through IDispatch the same six are called by name.
class _jm01 : public com::IDispatch {
public:
    // strHtmlCode followed by a fixed text; decodes nothing.
    virtual com::HRESULT strDecodeHtml(com::BStr *strHtmlCode, com::BStr *result) = 0;
    // The number of goods-list pages, read from a page upper-cased by the caller.
    virtual com::HRESULT intGetPages(com::BStr *strHtmlFile1, std::int16_t *result) = 0;
    // The address of the goods-list pages with "<!--Page-->" in place of the page number, or "".
    virtual com::HRESULT strGetPageURL(com::BStr *strHtmlFile, com::BStr *result) = 0;
    // "Null", or the tables SellURL, PicURL, Name and Price of the goods a page shows.
    virtual com::HRESULT strGetGoodsInfo(com::BStr *strHtmlFile, com::BStr *result) = 0;
    virtual com::HRESULT strGetHomeGoodsInfo(com::BStr *strHtmlFile, com::BStr *result) = 0;
    // The ten-record header block of the shop-data file.
    virtual com::HRESULT strGetShopInfo(com::BStr *strHtmlText, com::BStr *result) = 0;

protected:
    ~_jm01() = default;
};

} // namespace lumeth
