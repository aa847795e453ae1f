#include "core/workspacefields.h"

namespace core::workspace {

TextField labShopURL{[] { return QString(); }};
TextField labFavoritesCode{[] { return QString(); }};

void unbindAll()
{
    for (TextField *f : {&labShopURL, &labFavoritesCode})
        f->unbind();
}

} // namespace core::workspace
