#pragma once
// The shell's windows in the window registry (platform/windows.h), under their class names.
namespace shell {

// Registers every window of the shell; the program calls it once at start-up.
void registerWindows();

} // namespace shell
