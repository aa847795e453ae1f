/*
 * Keeps the window registry in a function-local static hash that is created on first use, so add()
 * works whenever it is first called. Show, Load and Unload copy a handler out of its entry before
 * calling it, so the handler stays alive even if the entry is replaced or removed meanwhile.
 */
#include "platform/windows.h"

#include <QHash>

namespace platform::windows {
namespace {
QHash<QString, Entry> &registry()
{
    static QHash<QString, Entry> r;
    return r;
}
const Entry *find(const QString &name)
{
    const auto it = registry().constFind(name);
    // The pointer points into the hash, so any add or remove can invalidate it.
    return it == registry().cend() ? nullptr : &*it;
}
} // namespace

void add(const QString &name, Entry entry) { registry().insert(name, std::move(entry)); }

void remove(const QString &name) { registry().remove(name); }

bool isRegistered(const QString &name) { return find(name) != nullptr; }

QStringList names()
{
    QStringList out = registry().keys();
    out.sort();
    return out;
}

bool Show(const QString &name, int mode)
{
    const Entry *e = find(name);
    if (!e || !e->show)
        return false;
    // A copy: the window may change the registry while it is shown.
    const auto show = e->show;
    show(mode);
    return true;
}

bool Load(const QString &name)
{
    const Entry *e = find(name);
    if (!e || !e->load)
        return false;
    // Copied for the same reason as in Show.
    const auto load = e->load;
    load();
    return true;
}

bool exists(const QString &name)
{
    const Entry *e = find(name);
    return e && e->exists && e->exists();
}

bool Unload(const QString &name)
{
    const Entry *e = find(name);
    // A window that does not exist, or is not registered, counts as unloaded and answers true
    // without calling unload. An existing window whose entry has no unload handler answers false.
    if (!e || !e->exists || !e->exists())
        return true;
    const auto unload = e->unload;
    return unload ? unload() : false;
}

} // namespace platform::windows
