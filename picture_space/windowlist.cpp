#include "picture_space/windowlist.h"

#include "picture_space/frmMyUploadFiles.h"
#include "picture_space/frmViewPic.h"
#include "platform/gui/formregistry.h"

namespace picture_space {

void registerWindows()
{
    platform::registerForm<frmMyUploadFiles>(QStringLiteral("frmMyUploadFiles"));
    platform::registerForm<frmViewPic>(QStringLiteral("frmViewPic"));
}

} // namespace picture_space
