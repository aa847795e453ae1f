#pragma once
// The windows of the block editors, registered by name so that other subsystems open them
// through the window registry.
namespace blocks {

void registerWindows();

} // namespace blocks
