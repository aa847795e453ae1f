/*
 * Registers five picture-tool window classes with the platform window registry, each under a
 * string equal to its class name, so other code can look a window up by that name.
 */
#include "picture_tools/windowlist.h"

#include "picture_tools/backgallery.h"
#include "picture_tools/cropdialog.h"
#include "picture_tools/foregroundprompt.h"
#include "picture_tools/frm图像编辑.h"
#include "picture_tools/sizeprompts.h"
#include "platform/gui/formregistry.h"

namespace picture_tools {

void registerWindows()
{
    platform::registerForm<frm图像剪裁>(QStringLiteral("frm图像剪裁"));
    platform::registerForm<frm宝贝图片尺寸设置>(QStringLiteral("frm宝贝图片尺寸设置"));
    platform::registerForm<frm选择背景>(QStringLiteral("frm选择背景"));
    platform::registerForm<frm前景图片设置>(QStringLiteral("frm前景图片设置"));
    platform::registerForm<frm图像编辑>(QStringLiteral("frm图像编辑"));
}

} // namespace picture_tools
