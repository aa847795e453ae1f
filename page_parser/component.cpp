// The component side of Lumeth: the object jm01 behind the interface _jm01, its class factory
// and the four entry points the loader and the registration tool call.
#include "page_parser/jm01_interface.h"
#include "page_parser/readers.h"

#include <dlfcn.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <new>

namespace lumeth {
namespace {

// Objects alive and factory locks held; the library may be unloaded only when both are 0.
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

std::u16string_view textOf(const com::BStr *param) { return com::stringView(param ? *param : nullptr); }

com::HRESULT handOut(const std::u16string &value, com::BStr *result)
{
    *result = com::allocString(value);
    return *result ? com::S_OK : com::E_OUTOFMEMORY;
}

// Runs one reader, turning a failure to allocate into its result code: nothing else escapes
// across the library boundary.
template <class F>
com::HRESULT guarded(F &&f)
{
    try {
        return f();
    } catch (const std::bad_alloc &) {
        return com::E_OUTOFMEMORY;
    } catch (...) {
        return com::E_FAIL;
    }
}

} // namespace

class jm01 final : public _jm01 {
public:
    jm01() { ++g_objects; }
    jm01(const jm01 &) = delete;
    jm01 &operator=(const jm01 &) = delete;

    com::HRESULT QueryInterface(const com::Guid &iid, void **object) override
    {
        if (!object)
            return com::E_POINTER;
        if (iid == com::IID_IUnknown || iid == IID__jm01) {
            *object = static_cast<_jm01 *>(this);
            AddRef();
            return com::S_OK;
        }
        *object = nullptr;
        return com::E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++m_refs; }
    std::uint32_t Release() override
    {
        const std::uint32_t left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

    com::HRESULT strDecodeHtml(com::BStr *strHtmlCode, com::BStr *result) override
    {
        return readText(result, [&] { return lumeth::strDecodeHtml(textOf(strHtmlCode)); });
    }
    com::HRESULT intGetPages(com::BStr *strHtmlFile1, std::int16_t *result) override
    {
        if (!result)
            return com::E_POINTER;
        *result = 0;
        return guarded([&] {
            *result = lumeth::intGetPages(textOf(strHtmlFile1));
            return com::S_OK;
        });
    }
    com::HRESULT strGetPageURL(com::BStr *strHtmlFile, com::BStr *result) override
    {
        return readText(result, [&] { return lumeth::strGetPageURL(textOf(strHtmlFile)); });
    }
    com::HRESULT strGetGoodsInfo(com::BStr *strHtmlFile, com::BStr *result) override
    {
        return readText(result, [&] { return lumeth::strGetGoodsInfo(textOf(strHtmlFile)); });
    }
    com::HRESULT strGetHomeGoodsInfo(com::BStr *strHtmlFile, com::BStr *result) override
    {
        return readText(result, [&] { return lumeth::strGetHomeGoodsInfo(textOf(strHtmlFile)); });
    }
    com::HRESULT strGetShopInfo(com::BStr *strHtmlText, com::BStr *result) override
    {
        return readText(result, [&] { return lumeth::strGetShopInfo(textOf(strHtmlText)); });
    }

private:
    ~jm01() { --g_objects; }

    template <class F>
    static com::HRESULT readText(com::BStr *result, F &&read)
    {
        if (!result)
            return com::E_POINTER;
        *result = nullptr;
        return guarded([&] { return handOut(read(), result); });
    }

    std::atomic<std::uint32_t> m_refs{1};
};

namespace {

class Factory final : public com::IClassFactory {
public:
    com::HRESULT QueryInterface(const com::Guid &iid, void **object) override
    {
        if (!object)
            return com::E_POINTER;
        if (iid == com::IID_IUnknown || iid == com::IID_IClassFactory) {
            *object = static_cast<com::IClassFactory *>(this);
            return com::S_OK;
        }
        *object = nullptr;
        return com::E_NOINTERFACE;
    }
    // The factory lives as long as the library: counting its references keeps nothing alive.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }

    com::HRESULT CreateInstance(com::IUnknown *outer, const com::Guid &iid, void **object) override
    {
        if (!object)
            return com::E_POINTER;
        *object = nullptr;
        if (outer)
            return com::CLASS_E_NOAGGREGATION;
        jm01 *created = new (std::nothrow) jm01;
        if (!created)
            return com::E_OUTOFMEMORY;
        const com::HRESULT hr = created->QueryInterface(iid, object);
        created->Release(); // the caller's reference, if any, keeps it alive
        return hr;
    }
    com::HRESULT LockServer(bool lock) override
    {
        if (lock)
            ++g_locks;
        else if (g_locks > 0)
            --g_locks;
        return com::S_OK;
    }
};

Factory g_factory;

// The real path of this library file, as the registry records it.
bool ownPath(std::string &path)
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&ownPath), &info) || !info.dli_fname)
        return false;
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
        return false;
    path = resolved;
    return true;
}

} // namespace
} // namespace lumeth

#define LUMETH_EXPORT extern "C" __attribute__((visibility("default")))

LUMETH_EXPORT com::HRESULT DllGetClassObject(const com::Guid *clsid, const com::Guid *iid, void **object)
{
    if (!object)
        return com::E_POINTER;
    *object = nullptr;
    if (!clsid || !iid)
        return com::E_INVALIDARG;
    if (!(*clsid == lumeth::CLSID_jm01))
        return com::CLASS_E_CLASSNOTAVAILABLE;
    return lumeth::g_factory.QueryInterface(*iid, object);
}

LUMETH_EXPORT com::HRESULT DllCanUnloadNow()
{
    return lumeth::g_objects == 0 && lumeth::g_locks == 0 ? com::S_OK : com::S_FALSE;
}

LUMETH_EXPORT com::HRESULT DllRegisterServer(com::IRegistrar *registrar)
{
    if (!registrar)
        return com::E_POINTER;
    std::string path;
    if (!lumeth::ownPath(path))
        return com::SELFREG_E_CLASS;
    return registrar->RegisterClass(lumeth::CLSID_jm01, path.c_str(), "Apartment");
}

LUMETH_EXPORT com::HRESULT DllUnregisterServer(com::IRegistrar *registrar)
{
    if (!registrar)
        return com::E_POINTER;
    return registrar->UnregisterClass(lumeth::CLSID_jm01);
}
