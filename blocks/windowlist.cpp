/*
 * Registers each block-editor window class with the platform window registry under a text key, so
 * other subsystems can open a window by name without including its header. A window can be found
 * by name only after its line here has run. The order of the calls does not matter, since each one
 * adds a single key.
 */
#include "blocks/windowlist.h"

#include "blocks/frm上传宝贝图片.h"
#include "blocks/frm代码选择.h"
#include "blocks/frm图片尺寸设置.h"
#include "blocks/frm图片描述信息.h"
#include "blocks/frm网店IM设置.h"
#include "blocks/frm网店商品设置.h"
#include "blocks/frm滚动图设置.h"
#include "blocks/itemslots.h"
#include "blocks/frm网店轮播图设置.h"
#include "blocks/frm网店编辑文字.h"
#include "blocks/frm编辑网页.h"
#include "blocks/frm网店背景音乐设置.h"
#include "blocks/frm网店网页子模板.h"
#include "blocks/frm网店装修模板.h"
#include "blocks/linkdialogs.h"
#include "blocks/materialpicker.h"
#include "blocks/savedtemplateswindow.h"
#include "blocks/templatesavedialog.h"
#include "platform/gui/formregistry.h"

namespace blocks {

void registerWindows()
{
    // Each key is the class name spelled out as text, and openers match this text exactly;
    // renaming a class leaves its key unchanged until the string is edited too.
    platform::registerForm<frm信用评价设置>(QStringLiteral("frm信用评价设置"));
    platform::registerForm<frm收藏本店设置>(QStringLiteral("frm收藏本店设置"));
    platform::registerForm<frm店铺网址设置>(QStringLiteral("frm店铺网址设置"));
    platform::registerForm<frm网店背景音乐设置>(QStringLiteral("frm网店背景音乐设置"));
    platform::registerForm<frm网店编辑文字>(QStringLiteral("frm网店编辑文字"));
    platform::registerForm<frm图片描述信息>(QStringLiteral("frm图片描述信息"));
    platform::registerForm<frm代码选择>(QStringLiteral("frm代码选择"));
    platform::registerForm<frm网店IM设置>(QStringLiteral("frm网店IM设置"));
    platform::registerForm<frm图片尺寸设置>(QStringLiteral("frm图片尺寸设置"));
    platform::registerForm<frm网店轮播图设置>(QStringLiteral("frm网店轮播图设置"));
    platform::registerForm<frm滚动图设置>(QStringLiteral("frm滚动图设置"));
    platform::registerForm<frm搭配宝贝设置>(QStringLiteral("frm搭配宝贝设置"));
    platform::registerForm<frm相关宝贝设置>(QStringLiteral("frm相关宝贝设置"));
    // Both save dialogs use the one TemplateSaveDialog design; their classes differ only in the
    // Kind they pass to it.
    platform::registerForm<frm保存店铺首页模板>(QStringLiteral("frm保存店铺首页模板"));
    platform::registerForm<frm保存宝贝模板>(QStringLiteral("frm保存宝贝模板"));
    // These keys name different windows from the two save dialogs above, although each pair of
    // names is nearly the same text, so the pairs must be kept apart.
    platform::registerForm<frm保存的店铺首页模板>(QStringLiteral("frm保存的店铺首页模板"));
    platform::registerForm<frm保存的宝贝模板>(QStringLiteral("frm保存的宝贝模板"));
    platform::registerForm<frm网店装修模板>(QStringLiteral("frm网店装修模板"));
    platform::registerForm<frm网店网页子模板>(QStringLiteral("frm网店网页子模板"));
    platform::registerForm<frm素材>(QStringLiteral("frm素材"));
    platform::registerForm<frm素材1>(QStringLiteral("frm素材1"));
    platform::registerForm<frm素材2>(QStringLiteral("frm素材2"));
    platform::registerForm<frm网店商品设置>(QStringLiteral("frm网店商品设置"));
    platform::registerForm<frm上传宝贝图片>(QStringLiteral("frm上传宝贝图片"));
    platform::registerForm<frm编辑网页>(QStringLiteral("frm编辑网页"));
}

} // namespace blocks
