#pragma once
// The shop import's windows in the window registry: the address dialog, the import window,
// the library update window and the shop-data manager.
namespace shop_import {

void registerWindows();

} // namespace shop_import
