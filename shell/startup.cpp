#include "shell/startup.h"

#include "core/globals.h"

namespace shell {

bool Main()
{
    core::setStartupValues();
    return true;
}

} // namespace shell
