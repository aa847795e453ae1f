/*
 * Registers each of the six picture-space windows in the platform form registry under its class
 * name, so that other code can create and unload them by that name.
 */
#include "picture_space/windowlist.h"

#include "picture_space/frmMyUploadFiles.h"
#include "picture_space/frmViewPic.h"
#include "picture_space/frm上传截屏提示.h"
#include "picture_space/frm上传单个文件.h"
#include "picture_space/frm修改描述信息.h"
#include "picture_space/frm模板图片上传到淘宝.h"
#include "platform/gui/formregistry.h"

namespace picture_space {

void registerWindows()
{
    // The string is the name callers pass, so it must stay spelled exactly as here.
    platform::registerForm<frmMyUploadFiles>(QStringLiteral("frmMyUploadFiles"));
    platform::registerForm<frmViewPic>(QStringLiteral("frmViewPic"));
    platform::registerForm<frm上传截屏提示>(QStringLiteral("frm上传截屏提示"));
    platform::registerForm<frm上传单个文件>(QStringLiteral("frm上传单个文件"));
    platform::registerForm<frm修改描述信息>(QStringLiteral("frm修改描述信息"));
    platform::registerForm<frm模板图片上传到淘宝>(QStringLiteral("frm模板图片上传到淘宝"));
}

} // namespace picture_space
