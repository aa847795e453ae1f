#pragma once
// The notice that the maker's servers cannot be reached. Web-service callers in the core library
// raise it when a call fails because the service description could not be read; the shell
// installs the window that shows it (modally).
#include <functional>

namespace core {

void setNetErrorHandler(std::function<void()> handler);
// Shows the network-error window modally and returns when it is closed; without an installed
// window it does nothing.
void showNetError();

} // namespace core
