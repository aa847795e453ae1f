#pragma once
// Puts the windows of every subsystem into the window registry, as the program does at start-up
// before its first window opens.
namespace app {
void registerProgramWindows();
}
