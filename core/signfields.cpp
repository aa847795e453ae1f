#include "core/signfields.h"

namespace core::signdesigner {

// The sign designer's two named fields, both with an empty design value, unbound together.
TextField labSCURL{[] { return QString(); }};
TextField labBackPicURL{[] { return QString(); }};

void unbindAll()
{
    for (TextField *f : {&labSCURL, &labBackPicURL})
        f->unbind();
}

} // namespace core::signdesigner
