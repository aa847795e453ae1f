#pragma once
// The picture-space windows in the window registry (platform/windows.h): other subsystems open
// "frmMyUploadFiles" by name, and the uploaders unload it by name so that its next opening
// reads the albums afresh.
namespace picture_space {

void registerWindows();

} // namespace picture_space
