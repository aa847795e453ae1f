#pragma once
// Registers a window class built on platform::Form<T> in the window registry
// (platform/windows.h) under its name.
#include "platform/gui/form.h"
#include "platform/windows.h"

namespace platform {

template <class T>
void registerForm(const QString &name)
{
    windows::Entry e;
    e.show = [](int mode) { T::instance().Show(mode); };
    e.load = [] { T::instance(); };
    e.exists = [] { return T::exists(); };
    e.unload = [] { return !T::exists() || T::instance().Unload(vbFormCode); };
    windows::add(name, std::move(e));
}

} // namespace platform
