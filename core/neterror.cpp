/*
 * Keeps one process-wide callback; showNetError runs it if one is installed and otherwise does
 * nothing.
 */
#include "core/neterror.h"

namespace core {
namespace {
std::function<void()> g_handler;
}

void setNetErrorHandler(std::function<void()> handler) { g_handler = std::move(handler); }

void showNetError()
{
    if (g_handler)
        g_handler();
}

} // namespace core
