#include "core/workspacefields.h"

namespace core::workspace {

TextField labShopURL{[] { return QString(); }};
TextField labFavoritesCode{[] { return QString(); }};
TextField labCodeFor{[] { return QStringLiteral("0"); }};
TextField labDPBB{[] { return QStringLiteral("已设置 0 个搭配宝贝."); }};
TextField labXGBB{[] { return QStringLiteral("已设置 0 个相关宝贝."); }};

void unbindAll()
{
    for (TextField *f : {&labShopURL, &labFavoritesCode, &labCodeFor, &labDPBB, &labXGBB})
        f->unbind();
}

} // namespace core::workspace
