/*
 * Text helpers of the page readers, working on UTF-16 views.
 */
#include "page_parser/readers.h"
#include "page_parser/text.h"

namespace lumeth {

using namespace text;

std::u16string strDecodeHtml(std::u16string_view strHtmlCode)
{
    std::u16string out(strHtmlCode);
    out += u"-------------这就是返回串";
    return out;
}

std::optional<std::u16string> strGetBetween(std::u16string_view text, std::u16string_view startMarker,
                                            std::u16string_view endMarker)
{
    const Pos s = find(text, startMarker);
    const Pos e = find(text, endMarker);
    // When either marker's position is 0, an empty text comes back, not nothing.
    if (s == 0 || e == 0)
        return std::u16string();
    // The span starts just after the start marker; with s 2, a one-unit marker and e 4, it is 4 -
    // 2 - 1 = 1 unit long.
    const auto between = mid(text, s + len(startMarker), e - s - len(startMarker));
    if (!between)
        return std::nullopt;
    return std::u16string(*between);
}

} // namespace lumeth
