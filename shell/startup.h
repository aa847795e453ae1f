#pragma once

namespace shell {

// The program's entry: sets the program-wide values and opens the first window.
// Returns false when the program must end at once.
bool Main();

} // namespace shell
