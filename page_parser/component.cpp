// The component side of Lumeth: the object jm01 behind the interface _jm01, its class factory
// and the four entry points the loader and the registration tool call.
#include "page_parser/jm01_interface.h"
#include "page_parser/readers.h"

#include <dlfcn.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <new>
#include <string>

namespace lumeth {
namespace {

// Objects alive and factory locks held; the library may be unloaded only when both are 0.
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

// A null parameter pointer and a null text both read as the empty text.
std::u16string_view textOf(const com::BStr *param) { return com::stringView(param ? *param : nullptr); }

// When the allocation fails, *result is left null and the caller gets E_OUTOFMEMORY.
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
        // Any other exception becomes E_FAIL.
        return com::E_FAIL;
    }
}

// The six methods as late-bound callers reach them: by name (any letter case) and member
// identifier, in the order of the function table.
struct Member {
    const char16_t *name;
    const char16_t *parameter;
};
// A member's identifier is kFirstMember plus its index here, so strGetPageURL, at index 2, is
// 0x60030002; Invoke's kText table must keep the same order.
constexpr Member kMembers[] = {
    {u"strDecodeHtml", u"strHtmlCode"},   {u"intGetPages", u"strHtmlFile1"},
    {u"strGetPageURL", u"strHtmlFile"},   {u"strGetGoodsInfo", u"strHtmlFile"},
    {u"strGetHomeGoodsInfo", u"strHtmlFile"}, {u"strGetShopInfo", u"strHtmlText"},
};
constexpr com::DispId kFirstMember = 0x60030000;
constexpr int kMemberCount = int(sizeof kMembers / sizeof kMembers[0]);

// Only ASCII letters are folded, and the final test makes a name that is a prefix of the other
// unequal, so "strGetPage" does not match "strGetPageURL".
bool sameName(const char16_t *a, const char16_t *b)
{
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(*a) != lower(*b))
            return false;
    return *a == *b;
}

// The text a late-bound argument stands for: a text as it is, an integer as its decimal digits
// (as a caller's text parameter receives it), nothing as "". False for any other kind.
bool argumentText(const com::Variant &v, std::u16string &out)
{
    // The decimal digits are ASCII, so each char widens to one UTF-16 unit; -12 becomes u"-12".
    auto digits = [&](long long n) {
        const std::string s = std::to_string(n);
        out.assign(s.begin(), s.end());
        return true;
    };
    switch (v.vt) {
    case com::VT_EMPTY:
        out.clear();
        return true;
    case com::VT_BSTR:
        out = std::u16string(com::stringView(v.bstrVal));
        return true;
    case com::VT_BSTR | com::VT_BYREF:
        // A by-reference argument with a null pointer is refused rather than read.
        if (!v.pbstrVal)
            return false;
        out = std::u16string(com::stringView(*v.pbstrVal));
        return true;
    case com::VT_I2:
        return digits(v.iVal);
    case com::VT_I4:
        return digits(v.lVal);
    case com::VT_I2 | com::VT_BYREF:
        return v.piVal && digits(*v.piVal);
    case com::VT_I4 | com::VT_BYREF:
        return v.plVal && digits(*v.plVal);
    default:
        return false;
    }
}

} // namespace

class jm01 final : public _jm01 {
public:
    // Counted for DllCanUnloadNow; the destructor takes it back.
    jm01() { ++g_objects; }
    jm01(const jm01 &) = delete;
    jm01 &operator=(const jm01 &) = delete;

    com::HRESULT QueryInterface(const com::Guid &iid, void **object) override
    {
        if (!object)
            return com::E_POINTER;
        // All three identifiers hand out the same pointer, and the AddRef is the caller's
        // reference.
        if (iid == com::IID_IUnknown || iid == com::IID_IDispatch || iid == IID__jm01) {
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
        // The count is read into a local first because no member may be touched once the object is
        // deleted.
        const std::uint32_t left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

    // ----- IDispatch: the six methods by name, no type description -----
    com::HRESULT GetTypeInfoCount(std::uint32_t *count) override
    {
        if (!count)
            return com::E_POINTER;
        *count = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(std::uint32_t, std::uint32_t, void **typeInfo) override
    {
        if (!typeInfo)
            return com::E_POINTER;
        *typeInfo = nullptr;
        return com::TYPE_E_ELEMENTNOTFOUND;
    }
    com::HRESULT GetIDsOfNames(const com::Guid &iid, const char16_t *const *names, std::uint32_t count,
                               std::uint32_t, com::DispId *ids) override
    {
        // Only IID_NULL is accepted, as Invoke also requires.
        if (!(iid == com::IID_NULL))
            return com::DISP_E_UNKNOWNINTERFACE;
        if (!names || !ids)
            return com::E_POINTER;
        if (count == 0)
            return com::S_OK;
        // Every slot starts as DISPID_UNKNOWN, so names that match nothing stay marked.
        for (std::uint32_t i = 0; i < count; ++i)
            ids[i] = com::DISPID_UNKNOWN;
        int member = -1;
        // A null first name matches no member and ends in DISP_E_UNKNOWNNAME.
        for (int m = 0; m < kMemberCount && names[0]; ++m)
            if (sameName(names[0], kMembers[m].name))
                member = m;
        if (member < 0)
            return com::DISP_E_UNKNOWNNAME;
        ids[0] = kFirstMember + member;
        // Further names are parameter names: the one parameter is number 0.
        bool allKnown = true;
        // An unknown parameter name still leaves the member's identifier in ids[0], while the call
        // returns DISP_E_UNKNOWNNAME.
        for (std::uint32_t i = 1; i < count; ++i) {
            if (names[i] && sameName(names[i], kMembers[member].parameter))
                ids[i] = 0;
            else
                allKnown = false;
        }
        return allKnown ? com::S_OK : com::DISP_E_UNKNOWNNAME;
    }
    com::HRESULT Invoke(com::DispId memberId, const com::Guid &iid, std::uint32_t, std::uint16_t flags,
                        com::DispParams *params, com::Variant *result, void *, std::uint32_t *argError) override
    {
        if (!(iid == com::IID_NULL))
            return com::DISP_E_UNKNOWNINTERFACE;
        // For example, 0x60030001 gives member 1, intGetPages; identifiers outside the six give
        // indexes outside 0 to 5 and are refused.
        const int member = memberId - kFirstMember;
        // Either a method call or a property get is accepted for every member.
        if (member < 0 || member >= kMemberCount || !(flags & (com::DISPATCH_METHOD | com::DISPATCH_PROPERTYGET)))
            return com::DISP_E_MEMBERNOTFOUND;
        if (!params || params->argCount != 1)
            return com::DISP_E_BADPARAMCOUNT;
        // The one parameter may be named by its number 0.
        if (params->namedArgCount > 1 || (params->namedArgCount == 1 && (!params->namedArgs || params->namedArgs[0] != 0)))
            return com::DISP_E_NONAMEDARGS;
        std::u16string text;
        // The error index is 0, the only argument.
        if (!params->args || !argumentText(params->args[0], text)) {
            if (argError)
                *argError = 0;
            return com::DISP_E_TYPEMISMATCH;
        }
        return guarded([&] {
            // The destructor frees the copy on every way out of the lambda, exceptions included.
            struct Arg {
                com::BStr s;
                ~Arg() { com::freeString(s); }
            } arg{com::allocString(text)};
            if (!arg.s)
                return com::E_OUTOFMEMORY;
            com::Variant value;
            com::HRESULT hr;
            // Member 1 is the only one with a numeric result, returned as a 16-bit integer.
            if (member == 1) {
                std::int16_t pages = 0;
                hr = intGetPages(&arg.s, &pages);
                value.vt = com::VT_I2;
                value.iVal = pages;
            } else {
                // Entry 1 is never called, because member 1 takes the branch above.
                static constexpr com::HRESULT (jm01::*kText[])(com::BStr *, com::BStr *) = {
                    &jm01::strDecodeHtml, nullptr, &jm01::strGetPageURL, &jm01::strGetGoodsInfo,
                    &jm01::strGetHomeGoodsInfo, &jm01::strGetShopInfo};
                com::BStr out = nullptr;
                hr = (this->*kText[member])(&arg.s, &out);
                value.vt = com::VT_BSTR;
                value.bstrVal = out;
            }
            // clearVariant frees any text the failed method handed out.
            if (com::failed(hr)) {
                com::clearVariant(&value);
                return hr;
            }
            // The result receives ownership of the text; without a result slot, the text is freed
            // here.
            if (result)
                *result = value;
            else
                com::clearVariant(&value);
            return com::S_OK;
        });
    }

    // ----- the six methods -----
    com::HRESULT strDecodeHtml(com::BStr *strHtmlCode, com::BStr *result) override
    {
        return readText(result, [&] { return lumeth::strDecodeHtml(textOf(strHtmlCode)); });
    }
    com::HRESULT intGetPages(com::BStr *strHtmlFile1, std::int16_t *result) override
    {
        // Zero is written first so that a failure leaves the result at 0.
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
    // Private, so only Release can destroy the object.
    ~jm01() { --g_objects; }

    template <class F>
    static com::HRESULT readText(com::BStr *result, F &&read)
    {
        // *result is cleared first so that a failed read leaves the caller no text to free.
        if (!result)
            return com::E_POINTER;
        *result = nullptr;
        return guarded([&] { return handOut(read(), result); });
    }

    // Starts at 1 because the creator holds the first reference.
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
            // No AddRef, since the factory's counts are fixed.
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
        // The nothrow form yields null instead of throwing, so no exception leaves CreateInstance.
        jm01 *created = new (std::nothrow) jm01;
        if (!created)
            return com::E_OUTOFMEMORY;
        // The new object has one reference. A granted interface raises it to 2, and the Release
        // below brings it back to 1, the caller's. A refused iid leaves it at 1, which the Release
        // drops to 0, deleting the object.
        const com::HRESULT hr = created->QueryInterface(iid, object);
        created->Release(); // the caller's reference, if any, keeps it alive
        return hr;
    }
    com::HRESULT LockServer(bool lock) override
    {
        // An unlock with no lock held is ignored, so the count never goes below 0.
        if (lock)
            ++g_locks;
        else if (g_locks > 0)
            --g_locks;
        return com::S_OK;
    }
};

// A static object, alive as long as the library is loaded.
Factory g_factory;

// The real path of this library file, as the registry records it.
bool ownPath(std::string &path)
{
    Dl_info info{};
    // dladdr on a function of this library names the file that contains it.
    if (!dladdr(reinterpret_cast<void *>(&ownPath), &info) || !info.dli_fname)
        return false;
    char resolved[PATH_MAX];
    // realpath makes the name absolute and resolves symbolic links; on failure, path is left
    // unchanged.
    if (!realpath(info.dli_fname, resolved))
        return false;
    path = resolved;
    return true;
}

} // namespace
} // namespace lumeth

// C linkage keeps the names unmangled and default visibility keeps them exported, so a loader can
// find them by the names in kGetClassObjectName and its siblings.
#define LUMETH_EXPORT extern "C" __attribute__((visibility("default")))

LUMETH_EXPORT com::HRESULT DllGetClassObject(const com::Guid *clsid, const com::Guid *iid, void **object)
{
    // The out-pointer is cleared before the other checks, so every failure leaves it null.
    if (!object)
        return com::E_POINTER;
    *object = nullptr;
    if (!clsid || !iid)
        return com::E_INVALIDARG;
    // Only jm01's class identifier is served.
    if (!(*clsid == lumeth::CLSID_jm01))
        return com::CLASS_E_CLASSNOTAVAILABLE;
    // The factory answers only IID_IUnknown and IID_IClassFactory.
    return lumeth::g_factory.QueryInterface(*iid, object);
}

LUMETH_EXPORT com::HRESULT DllCanUnloadNow()
{
    // Both counters must be 0; one live object or one held lock keeps the library loaded.
    return lumeth::g_objects == 0 && lumeth::g_locks == 0 ? com::S_OK : com::S_FALSE;
}

LUMETH_EXPORT com::HRESULT DllRegisterServer(com::IRegistrar *registrar)
{
    if (!registrar)
        return com::E_POINTER;
    std::string path;
    // Without its own path the library cannot be registered.
    if (!lumeth::ownPath(path))
        return com::SELFREG_E_CLASS;
    // Registered as "Apartment": created and called on one thread.
    return registrar->RegisterClass(lumeth::CLSID_jm01, path.c_str(), "Apartment");
}

LUMETH_EXPORT com::HRESULT DllUnregisterServer(com::IRegistrar *registrar)
{
    if (!registrar)
        return com::E_POINTER;
    // Unregistering needs only the class identifier.
    return registrar->UnregisterClass(lumeth::CLSID_jm01);
}
