#pragma once
// The picture tools' windows in the window registry, so that other subsystems open them by
// name: the crop dialog, the two size prompts and the background gallery.
namespace picture_tools {

void registerWindows();

} // namespace picture_tools
