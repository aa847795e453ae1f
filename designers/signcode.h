#pragma once
// The sign's HTML code that the user pastes into the shop: either the baked sign picture alone,
// or the template's sign code with its markers filled from the designer's lists and the baked
// picture's address in place of "{*TABLE_GIF*}". The texts are not in the code: they are part
// of the baked picture. Lines are separated by a lone CR.
#include "designers/signpage.h"
#include "designers/signrecord.h"

#include <QString>
#include <QStringList>

namespace designers {

// What the sign-code layer and the sign code are filled from, read from the working lists
// (the search-box placeholder picture is left "").
SignCodeInput SignCodeInputOf(const SignRecord &rec);

// The shop id of the search form: the shop address without the maker's domain suffix (domain,
// which starts with its dot), then without "http://".
QString SignShopId(const QString &shopAddress, const QString &domain);

// The search form for the shop (search-box list entry 8 the shop address, 7 the default
// keyword), put into the wrapper of entry 9 when there is one. '"', '<' and '>' of the address
// and the keyword are escaped, so that a typed value cannot break the form.
QString SignSearchForm(const QStringList &searchBox, const QString &domain);

// The sign code. code.inUse false: `<img src="bakedAddress" />` alone. Otherwise the template's
// sign code with the background animation, the marquee, the favourites block, the foreground
// animations, the search form (at its margins) and the baked picture's address filled in, and
// the leftover markers removed.
// True when every picture the sign code shows has a picture-space address: the baked picture,
// and with the template's sign code the shown background animation and the shown foreground
// animations. A local path or an empty baked picture makes the code unusable in the shop.
bool SignCodePicturesOnline(const SignRecord &rec);

QString BuildSignCode(const SignCodeInput &code, const QString &bakedAddress, const QString &domain);

} // namespace designers
