#pragma once
// The picture tools' windows in the window registry, so that other subsystems open them by
// name: the crop dialog, the item-picture prompt and the background gallery. The background
// picture prompt stays out: nothing in the program opens it.
namespace picture_tools {

void registerWindows();

} // namespace picture_tools
