/*
 * Defines the workspace's named fields, each built from a function giving its design value, and
 * lists them so all can be unbound in one pass.
 */
#include "core/workspacefields.h"

namespace core::workspace {

namespace {
QString empty() { return QString(); }
QString zero() { return QStringLiteral("0"); }
QString one() { return QStringLiteral("1"); }
} // namespace

TextField labAboutMe{empty};
TextField labWindow{one};
TextField labOpenFlag{zero};
TextField labViewFlag{zero};
TextField labFavoritesCode{empty};
TextField labCodeFor{zero};
TextField labCodeUseFlag{zero};
TextField labShopURL{empty};
TextField labMBName{empty};
TextField labMBViewPic{empty};
TextField labEditBBMBName{empty};
TextField labEditBBURL{empty};
TextField labEditBBPicURL{empty};
TextField labDPBB{empty};
TextField labXGBB{empty};
TextField labSignFlag{zero};

std::vector<TextField *> allFields()
{
    // Every field must be named here; a field left out is skipped by unbindAll.
    return {&labAboutMe,   &labWindow,       &labOpenFlag,  &labViewFlag,     &labFavoritesCode, &labCodeFor,
            &labCodeUseFlag, &labShopURL,    &labMBName,    &labMBViewPic,    &labEditBBMBName,  &labEditBBURL,
            &labEditBBPicURL, &labDPBB,      &labXGBB,      &labSignFlag};
}

void unbindAll()
{
    // Unbinding walks the same list that allFields returns, so the two stay in step.
    for (TextField *f : allFields())
        f->unbind();
}

} // namespace core::workspace
