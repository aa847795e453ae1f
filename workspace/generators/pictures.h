#pragma once
// The picture module generators of the shop home page: scrolling pictures and goods slots,
// written into the display variant before it is copied, and the carousel, written after the
// copy with a marquee in the display variant and the marketplace's fade slider in the
// marketplace variant. Addresses and alternative texts in attributes are escaped
// (core::AttributeText); names, prices and slot templates go in as the record holds them.
#include "workspace/generators/pagestate.h"

#include <QString>

namespace workspace {

// One picture: "<a href=...><img .../></a>" when link is not empty, the img alone otherwise.
QString PictureElement(const QString &picture, const QString &link, const QString &alt, const QString &width,
                       const QString &height);

void BuildScrollPicCode(PageState &page, const QString &section, qint64 i);
void BuildCarouselCode(PageState &page, const QString &section, qint64 i);
void BuildGoodsCode(PageState &page, const QString &section, qint64 i);

} // namespace workspace
