#include "platform/com.h"

#include "platform/files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <sstream>
#include <vector>

namespace platform::com {

namespace {

constexpr const char *kRegistryVariable = "KESTRUNE_CLASS_REGISTRY";

std::mutex g_mutex; // the registry override and the loaded libraries
std::string g_registryOverride;

QString qs(const std::string &s) { return QString::fromStdString(s); }

QString hex(HRESULT hr) { return QStringLiteral("0x%1").arg(quint32(hr), 8, 16, QLatin1Char('0')); }

[[noreturn]] void fail(HRESULT hr, const QString &what) { throw ComError(hr, what); }

// ----- registry file -------------------------------------------------------------------------

// One line per class: identifier, library path and threading model, separated by tabs. Comments
// and blank lines are kept as they are; any other line is unreadable (entry and kept both empty).
struct Line {
    std::string text;
    std::optional<ClassEntry> entry;
    bool kept = false;
};

std::optional<ClassEntry> parseLine(const std::string &line)
{
    const auto t1 = line.find('\t');
    if (t1 == std::string::npos)
        return std::nullopt;
    const auto t2 = line.find('\t', t1 + 1);
    ClassEntry e;
    if (!Guid::parse(std::string_view(line).substr(0, t1), e.clsid))
        return std::nullopt;
    e.libraryPath = line.substr(t1 + 1, t2 == std::string::npos ? std::string::npos : t2 - t1 - 1);
    e.threadingModel = t2 == std::string::npos ? std::string() : line.substr(t2 + 1);
    if (e.libraryPath.empty())
        return std::nullopt;
    return e;
}

Line readLine(std::string text)
{
    // A control character (a zero byte, a lone carriage return ...) in a line can only come from
    // damage; written back it would change how the file splits into lines.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return {std::move(text), std::nullopt, false};
    Line l{std::move(text), std::nullopt, false};
    if (l.text.empty() || l.text.front() == '#')
        l.kept = true;
    else
        l.entry = parseLine(l.text);
    return l;
}

std::string formatLine(const ClassEntry &e)
{
    return e.clsid.toString() + '\t' + e.libraryPath + '\t' + e.threadingModel;
}

// Reads the registry; a missing file is an empty registry.
std::vector<Line> readRegistry(const std::string &path)
{
    std::vector<Line> lines;
    const std::optional<QByteArray> data = files::readIfPresent(qs(path));
    if (!data)
        return lines;
    std::istringstream in(data->toStdString());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(readLine(std::move(line)));
    }
    return lines;
}

void makeParentFolders(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        files::makeFolders(qs(path.substr(0, slash)));
}

// Replaces the registry file whole (platform/files: a sibling temporary file, flushed, renamed
// over it). Unreadable lines are dropped; the file as it was is kept aside first.
DroppedLines writeRegistry(const std::string &path, const std::vector<Line> &lines)
{
    DroppedLines dropped;
    std::string data = "# Kestrune class registry: class identifier, library file, threading model\n";
    for (const Line &l : lines) {
        if (!l.entry && !l.kept) {
            ++dropped.lines;
            continue;
        }
        if (l.text.rfind("# Kestrune class registry", 0) == 0)
            continue;
        data += l.text;
        data += '\n';
    }
    makeParentFolders(path);
    if (dropped.lines > 0)
        dropped.keptAs = files::keepDamagedFile(qs(path)).toStdString();
    files::writeFileAtomic(qs(path), QByteArray::fromStdString(data));
    return dropped;
}

// Holds the registry's lock file for one read-modify-write, so that two registrations at the
// same time do not lose one another.
class RegistryLock {
public:
    explicit RegistryLock(const std::string &path)
    {
        makeParentFolders(path);
        const std::string lockPath = path + ".lock";
        m_fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd < 0)
            raiseFileError(errno, qs(lockPath));
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int err = errno;
                ::close(m_fd);
                raiseFileError(err, qs(lockPath));
            }
        }
    }
    RegistryLock(const RegistryLock &) = delete;
    RegistryLock &operator=(const RegistryLock &) = delete;
    ~RegistryLock() { ::close(m_fd); }

private:
    int m_fd = -1;
};

// ----- libraries -----------------------------------------------------------------------------

struct Library {
    void *handle = nullptr;
    dev_t dev = 0;
    ino_t ino = 0;
    ::com::GetClassObjectFn getClassObject = nullptr;
    ::com::CanUnloadNowFn canUnloadNow = nullptr;
};

std::map<std::string, Library> g_libraries; // by library path

std::string absolutePath(const std::string &path)
{
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        raiseFileError(errno, qs(path));
    return resolved;
}

template <class Fn>
Fn symbol(void *handle, const char *name)
{
    return reinterpret_cast<Fn>(::dlsym(handle, name));
}

// dlopen of an absolute path (a bare name would be looked for on the library search path).
void *openLibrary(const std::string &path)
{
    void *h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char *why = ::dlerror();
        fail(::com::E_FAIL, QStringLiteral("library could not be loaded: %1").arg(qs(why ? why : path)));
    }
    return h;
}

// The loaded library at path; loads it on first use, and again when the file has been
// replaced and no object of the loaded copy is alive. Caller holds g_mutex.
Library &loadedLibrary(const std::string &path)
{
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    auto it = g_libraries.find(path);
    if (it != g_libraries.end()) {
        Library &lib = it->second;
        const bool replaced = exists && (st.st_dev != lib.dev || st.st_ino != lib.ino);
        if (!replaced || lib.canUnloadNow() != ::com::S_OK)
            return lib;
        ::dlclose(lib.handle);
        g_libraries.erase(it);
    }
    if (!exists)
        fail(::com::E_FAIL, QStringLiteral("library could not be loaded: %1").arg(qs(path)));
    Library lib;
    lib.handle = openLibrary(path);
    lib.dev = st.st_dev;
    lib.ino = st.st_ino;
    lib.getClassObject = symbol<::com::GetClassObjectFn>(lib.handle, ::com::kGetClassObjectName);
    lib.canUnloadNow = symbol<::com::CanUnloadNowFn>(lib.handle, ::com::kCanUnloadNowName);
    if (!lib.getClassObject || !lib.canUnloadNow) {
        ::dlclose(lib.handle);
        fail(::com::E_FAIL, QStringLiteral("not a component library: %1").arg(qs(path)));
    }
    return g_libraries.emplace(path, lib).first->second;
}

// The registry as the library's register entry points see it. Unregistering removes only the
// entries that name the library being unregistered, and counts them.
class FileRegistrar final : public ::com::IRegistrar {
public:
    explicit FileRegistrar(std::string libraryPath) : m_library(std::move(libraryPath)) {}

    HRESULT RegisterClass(const Guid &clsid, const char *libraryPath, const char *threadingModel) override
    {
        return guarded([&] {
            if (!libraryPath || !*libraryPath || libraryPath[0] != '/')
                return ::com::E_INVALIDARG;
            const std::string path(libraryPath);
            const std::string model(threadingModel ? threadingModel : "");
            for (char c : path + model)
                if (c == '\t' || c == '\n' || c == '\r')
                    return ::com::E_INVALIDARG;
            dropped.add(writeClass({clsid, path, model}));
            return ::com::S_OK;
        });
    }
    HRESULT UnregisterClass(const Guid &clsid) override
    {
        return guarded([&] {
            if (removeClass(clsid, m_library, &dropped))
                ++removed;
            return ::com::S_OK;
        });
    }

    // The failure behind a failed call, to report it whole.
    std::optional<VbError> error;
    int removed = 0;
    DroppedLines dropped;

private:
    std::string m_library;

    template <class F>
    HRESULT guarded(F &&f)
    {
        try {
            return f();
        } catch (const VbError &e) {
            error = e;
            return ::com::E_FAIL;
        } catch (const std::bad_alloc &) {
            return ::com::E_OUTOFMEMORY;
        }
    }
};

// Runs the register or unregister entry point of a library that exports all four entry points
// (a library lacking one could be registered but never created or unloaded). Answers the
// registrar after the call.
void runServerEntry(const std::string &libraryPath, const char *entryName, FileRegistrar *registrar)
{
    void *h = openLibrary(libraryPath);
    for (const char *name : {::com::kGetClassObjectName, ::com::kCanUnloadNowName, ::com::kRegisterServerName,
                             ::com::kUnregisterServerName}) {
        if (!::dlsym(h, name)) {
            ::dlclose(h);
            fail(::com::E_FAIL, QStringLiteral("not a component library (no %1): %2")
                                    .arg(QLatin1String(name), qs(libraryPath)));
        }
    }
    const auto entry = symbol<::com::RegisterServerFn>(h, entryName);
    const HRESULT hr = entry(registrar);
    ::dlclose(h);
    if (registrar->error)
        throw *registrar->error;
    if (::com::failed(hr))
        fail(hr, QStringLiteral("%1 failed (%2): %3").arg(QLatin1String(entryName), hex(hr), qs(libraryPath)));
}

} // namespace

ComError::ComError(HRESULT hr, const QString &description)
    : VbError(errCannotCreateObject, description), m_hr(hr)
{
}

std::string registryPath()
{
    {
        std::lock_guard lock(g_mutex);
        if (!g_registryOverride.empty())
            return g_registryOverride;
    }
    if (const char *env = std::getenv(kRegistryVariable); env && *env)
        return env;
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/kestrune/classes.reg";
    const char *home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config/kestrune/classes.reg";
}

void setRegistryPath(const std::string &path)
{
    std::lock_guard lock(g_mutex);
    g_registryOverride = path;
}

std::optional<ClassEntry> findClass(const Guid &clsid)
{
    for (const Line &l : readRegistry(registryPath()))
        if (l.entry && l.entry->clsid == clsid)
            return l.entry;
    return std::nullopt;
}

DroppedLines writeClass(const ClassEntry &entry)
{
    const std::string path = registryPath();
    RegistryLock lock(path);
    std::vector<Line> lines = readRegistry(path);
    bool replaced = false;
    for (auto it = lines.begin(); it != lines.end();) {
        if (it->entry && it->entry->clsid == entry.clsid) {
            if (replaced) {
                it = lines.erase(it);
                continue;
            }
            *it = {formatLine(entry), entry};
            replaced = true;
        }
        ++it;
    }
    if (!replaced)
        lines.push_back({formatLine(entry), entry});
    return writeRegistry(path, lines);
}

bool removeClass(const Guid &clsid, const std::string &libraryPath, DroppedLines *dropped)
{
    const std::string path = registryPath();
    RegistryLock lock(path);
    std::vector<Line> lines = readRegistry(path);
    const auto before = lines.size();
    std::erase_if(lines, [&](const Line &l) {
        return l.entry && l.entry->clsid == clsid && (libraryPath.empty() || l.entry->libraryPath == libraryPath);
    });
    if (lines.size() == before)
        return false;
    const DroppedLines d = writeRegistry(path, lines);
    if (dropped)
        dropped->add(d);
    return true;
}

DroppedLines registerServer(const std::string &libraryPath)
{
    const std::string path = absolutePath(libraryPath);
    FileRegistrar registrar(path);
    runServerEntry(path, ::com::kRegisterServerName, &registrar);
    return registrar.dropped;
}

DroppedLines unregisterServer(const std::string &libraryPath)
{
    const std::string path = absolutePath(libraryPath);
    FileRegistrar registrar(path);
    runServerEntry(path, ::com::kUnregisterServerName, &registrar);
    if (registrar.removed == 0)
        fail(::com::REGDB_E_CLASSNOTREG, QStringLiteral("not registered: %1").arg(qs(path)));
    return registrar.dropped;
}

void *createInstance(const Guid &clsid, const Guid &iid)
{
    const auto entry = findClass(clsid);
    if (!entry)
        fail(::com::REGDB_E_CLASSNOTREG, QStringLiteral("class not registered"));
    // A bare or relative name would be looked for on the library search path or in the current
    // folder: the registry names its libraries by absolute path only.
    if (entry->libraryPath.front() != '/')
        fail(::com::E_FAIL, QStringLiteral("library path is not absolute: %1").arg(qs(entry->libraryPath)));

    std::lock_guard lock(g_mutex);
    Library &lib = loadedLibrary(entry->libraryPath);
    void *factoryPtr = nullptr;
    HRESULT hr = lib.getClassObject(&clsid, &::com::IID_IClassFactory, &factoryPtr);
    if (::com::failed(hr) || !factoryPtr)
        fail(::com::failed(hr) ? hr : ::com::E_FAIL,
             QStringLiteral("class not available (%1): %2").arg(hex(hr), qs(entry->libraryPath)));
    auto *factory = static_cast<::com::IClassFactory *>(factoryPtr);
    void *object = nullptr;
    hr = factory->CreateInstance(nullptr, iid, &object);
    factory->Release();
    if (hr == ::com::E_NOINTERFACE)
        fail(hr, QStringLiteral("interface not supported"));
    if (::com::failed(hr) || !object)
        fail(::com::failed(hr) ? hr : ::com::E_FAIL, QStringLiteral("object could not be created (%1)").arg(hex(hr)));
    return object;
}

int freeUnusedLibraries()
{
    std::lock_guard lock(g_mutex);
    int unloaded = 0;
    for (auto it = g_libraries.begin(); it != g_libraries.end();) {
        if (it->second.canUnloadNow() == ::com::S_OK) {
            ::dlclose(it->second.handle);
            it = g_libraries.erase(it);
            ++unloaded;
        } else {
            ++it;
        }
    }
    return unloaded;
}

void check(HRESULT hr, const char *what)
{
    if (::com::failed(hr))
        fail(hr, QStringLiteral("%1 failed (%2)").arg(QLatin1String(what), hex(hr)));
}

Text::Text(const QString &s) : Text(std::u16string_view(reinterpret_cast<const char16_t *>(s.utf16()), std::size_t(s.size()))) {}

Text::Text(std::u16string_view s) : m_s(::com::allocString(s))
{
    if (!m_s)
        throw std::bad_alloc();
}

Text::~Text() { ::com::freeString(m_s); }

QString takeText(BStr s)
{
    const auto view = ::com::stringView(s);
    QString out = QString::fromUtf16(view.data(), qsizetype(view.size()));
    ::com::freeString(s);
    return out;
}

} // namespace platform::com
