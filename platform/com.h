#pragma once
// The component layer: objects of component libraries created by class identifier.
//
// A class registry file maps class identifiers to library files. Creating an object looks its
// class up there, loads the library (once; it stays loaded while objects of it live), asks the
// library's class factory for the object and hands back the requested interface. Libraries
// are registered and unregistered through their own entry points, by the registration tool
// (kestrune-regsvr) or by tests that point the registry at a temporary file.
//
// A newer library file replaces the old one by rename, never by writing over it: the loaded
// copy keeps working for the objects that live, and the next creation after every object of
// the old copy is gone loads the new file.
#include "page_parser/com_abi.h"
#include "platform/error.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::com {

using Guid = ::com::Guid;
using HRESULT = ::com::HRESULT;
using BStr = ::com::BStr;

// Error number of a failed creation, as the classic runtime reports it.
inline constexpr int errCannotCreateObject = 429;

// A failure of the component layer: number 429 with a description of the cause (for a class
// missing from the registry, "class not registered") and the result code behind it.
class ComError : public VbError {
public:
    ComError(HRESULT hr, const QString &description);
    HRESULT hresult() const noexcept { return m_hr; }

private:
    HRESULT m_hr;
};

// ----- the class registry ------------------------------------------------------------------

// The registry file: the path set by setRegistryPath, else $KESTRUNE_CLASS_REGISTRY, else
// $XDG_CONFIG_HOME/kestrune/classes.reg, else ~/.config/kestrune/classes.reg.
std::string registryPath();
// Points the registry at another file (tests); "" returns to the default.
void setRegistryPath(const std::string &path);

struct ClassEntry {
    Guid clsid;
    std::string libraryPath;    // absolute
    std::string threadingModel; // "Apartment" or "Free"
};

// What rewriting a damaged registry dropped: the lines that are neither a registration, a
// comment ("#") nor blank, or that hold control characters, cannot be kept in a file that is read
// line by line. Before such a rewrite the registry as it was is kept beside it (keptAs, the
// registry's name + ".damaged").
struct DroppedLines {
    int lines = 0;
    std::string keptAs;

    void add(const DroppedLines &other)
    {
        lines += other.lines;
        if (!other.keptAs.empty())
            keptAs = other.keptAs;
    }
};

// The registration of a class; nothing when it is not registered. Unreadable lines are passed by.
std::optional<ClassEntry> findClass(const Guid &clsid);
// Adds or replaces the registration of a class (the file is replaced whole, by rename). Gives
// what the rewrite dropped.
DroppedLines writeClass(const ClassEntry &entry);
// Removes the registration of a class (only when it names libraryPath, unless that is ""); false
// when there was none. What a rewrite dropped is added to *dropped when given.
bool removeClass(const Guid &clsid, const std::string &libraryPath = {}, DroppedLines *dropped = nullptr);

// Loads the library and has it register (or unregister) its classes in the registry. Fails
// with ComError when the file is no component library (it must export all four entry points)
// or its entry point fails. Unregistering removes only the entries that name this file and
// fails ("not registered") when there was none. Gives what the rewrites dropped.
DroppedLines registerServer(const std::string &libraryPath);
DroppedLines unregisterServer(const std::string &libraryPath);

// ----- objects -------------------------------------------------------------------------------

// An interface pointer that holds one reference and releases it when it goes.
template <class T>
class Ptr {
public:
    Ptr() = default;
    explicit Ptr(T *adopted) noexcept : m_p(adopted) {}
    Ptr(const Ptr &) = delete;
    Ptr &operator=(const Ptr &) = delete;
    Ptr(Ptr &&o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    Ptr &operator=(Ptr &&o) noexcept
    {
        if (this != &o) {
            reset();
            m_p = std::exchange(o.m_p, nullptr);
        }
        return *this;
    }
    ~Ptr() { reset(); }

    void reset() noexcept
    {
        if (m_p)
            std::exchange(m_p, nullptr)->Release();
    }
    T *get() const noexcept { return m_p; }
    T *operator->() const noexcept { return m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

private:
    T *m_p = nullptr;
};

// A new object of the registered class, asked for the interface iid; the pointer holds one
// reference. Fails with ComError: "class not registered" when the registry has no entry, and
// a description of the cause when the library cannot be loaded, has no such class, or the
// object lacks the interface.
void *createInstance(const Guid &clsid, const Guid &iid);

template <class T>
Ptr<T> CreateObject(const Guid &clsid, const Guid &iid)
{
    return Ptr<T>(static_cast<T *>(createInstance(clsid, iid)));
}

// Unloads every loaded library whose can-unload entry point says no object of it is alive.
// Returns how many were unloaded.
int freeUnusedLibraries();

// Throws ComError for a failed result code of a method call.
void check(HRESULT hr, const char *what);

// ----- text across the boundary --------------------------------------------------------------

// A text handed to a method: owned here, passed by reference, freed when it goes.
class Text {
public:
    explicit Text(const QString &s);
    explicit Text(std::u16string_view s);
    Text(const Text &) = delete;
    Text &operator=(const Text &) = delete;
    ~Text();
    BStr *ref() noexcept { return &m_s; }

private:
    BStr m_s = nullptr;
};

// A text a method handed out, converted and freed.
QString takeText(BStr s);

} // namespace platform::com
