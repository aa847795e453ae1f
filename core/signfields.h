#pragma once
// The named fields of the shop-sign designer frm店铺招牌设置 that the material pickers read
// and write (see core/namedfield.h for how they are bound and used). The designer binds them
// when it is created and unbinds them when it goes.
//
//   field          design  written by / read by
//   labSCURL       ""      the designer's material commands / the picker, when it first loads
//   labBackPicURL  ""      the picker's OK (the chosen material's address) / the designer
#include "core/namedfield.h"

namespace core::signdesigner {

extern TextField labSCURL;
extern TextField labBackPicURL;

// Every field unbound and at its design value (the designer goes; tests).
void unbindAll();

} // namespace core::signdesigner
