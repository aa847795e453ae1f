#pragma once
// The windows of the picture designers, registered by name (platform/windows.h).
namespace designers {

// Registers frm店铺招牌设置, frm宝贝分类制作 and frm宝贝分类链接; app/main.cpp calls it once at start-up.
void registerWindows();

} // namespace designers
