#pragma once
// The windows of the decoration workspace, registered by name so that other subsystems open
// them through the window registry.
namespace workspace {

void registerWindows();

} // namespace workspace
