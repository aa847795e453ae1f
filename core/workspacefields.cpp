#include "core/workspacefields.h"

namespace core::workspace {

TextField labFavoritesCode{[] { return QString(); }};
TextField labCodeFor{[] { return QStringLiteral("0"); }};

void unbindAll()
{
    for (TextField *f : {&labFavoritesCode, &labCodeFor})
        f->unbind();
}

} // namespace core::workspace
