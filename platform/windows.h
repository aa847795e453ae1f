#pragma once
// The window registry: windows of one subsystem are opened, unloaded and asked after by name
// from another subsystem, so that no subsystem links another's window classes.
//
// A subsystem registers its windows once at start-up (app/main.cpp calls its
// registerWindows()); a window class built on platform::Form<T> registers with
//   platform::registerForm<frm数据存储提示>(u"frm数据存储提示");   // platform/gui/formregistry.h
// Another subsystem then opens it with
//   platform::windows::Show(u"frm数据存储提示", platform::windows::modal);
// which creates and loads the window when it does not exist and, shown modally, returns when
// it closes. The name is the window's class name. Values go in and out through the hand-off
// variables of core/globals.h and the named fields (core/namedfield.h), never through the
// window object itself.
//
// This header needs only QtCore, so core may use it too. Tests register stand-ins of windows
// under the same names and remove them afterwards.
#include <QString>
#include <QStringList>

#include <functional>

namespace platform::windows {

inline constexpr int modeless = 0;
inline constexpr int modal = 1;

struct Entry {
    std::function<void(int mode)> show; // create and load when needed, then show
    std::function<void()> load;         // create and load when needed, hidden
    std::function<bool()> exists;       // the window exists (loaded)
    std::function<bool()> unload;       // unload when it exists; false when its unload refused
};

// Adds a window under a name; a later registration of the same name replaces the earlier one.
void add(const QString &name, Entry entry);
// Takes a name out of the registry (tests).
void remove(const QString &name);
bool isRegistered(const QString &name);
QStringList names();

// Shows the window by name (modal waits until it closes). False when no window of that name is
// registered; nothing happens then.
bool Show(const QString &name, int mode = modal);
// Creates and loads the window hidden when it does not exist. False when not registered.
bool Load(const QString &name);
// True when a window of that name is registered and exists.
bool exists(const QString &name);
// Unloads the window when it exists. True when it no longer exists afterwards (also when it
// never existed or is not registered); false when its unload handlers refused.
bool Unload(const QString &name);

} // namespace platform::windows
