#include "core/workspacefields.h"

namespace core::workspace {

TextField labShopURL{[] { return QString(); }};
TextField labFavoritesCode{[] { return QString(); }};
TextField labCodeFor{[] { return QStringLiteral("0"); }};

void unbindAll()
{
    for (TextField *f : {&labShopURL, &labFavoritesCode, &labCodeFor})
        f->unbind();
}

} // namespace core::workspace
