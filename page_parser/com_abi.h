#pragma once
// The binary contract of component libraries: class and interface identifiers, result codes,
// the reference-counted base interface, the class factory, the text type that crosses a
// library boundary, and the four entry points a component library exports.
//
// Both sides include this header and nothing else of each other: a component library links
// none of the program's libraries, and the program knows a library only through this contract
// and the interface header of its class. Interfaces are classes of pure virtual functions with
// no virtual destructor, so their function tables hold exactly the declared methods in the
// declared order; objects are destroyed by their own Release, never by the caller.
//
// Text ownership (the same rule for every method of every interface):
//  - a text passed in belongs to the caller; the callee reads it and never frees or keeps it;
//  - a text handed out through an out-parameter is allocated by the callee with allocString
//    and belongs to the caller, who frees it with freeString.
// allocString and freeString use the process's one C allocator, so a text allocated on one
// side of the boundary can be freed on the other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace com {

// ----- result codes -------------------------------------------------------------------------

using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);
inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
inline constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007u);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
inline constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = static_cast<HRESULT>(0x8002802Bu);

inline constexpr bool succeeded(HRESULT hr) { return hr >= 0; }
inline constexpr bool failed(HRESULT hr) { return hr < 0; }

// ----- identifiers --------------------------------------------------------------------------

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};

    friend constexpr bool operator==(const Guid &a, const Guid &b)
    {
        if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.data4[i] != b.data4[i])
                return false;
        return true;
    }

    // The registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
    std::string toString() const
    {
        static constexpr char hex[] = "0123456789ABCDEF";
        std::string s = "{";
        auto put = [&](std::uint64_t v, int digits) {
            for (int i = digits - 1; i >= 0; --i)
                s += hex[(v >> (4 * i)) & 0xF];
        };
        put(data1, 8);
        s += '-';
        put(data2, 4);
        s += '-';
        put(data3, 4);
        s += '-';
        put(data4[0], 2);
        put(data4[1], 2);
        s += '-';
        for (int i = 2; i < 8; ++i)
            put(data4[i], 2);
        s += '}';
        return s;
    }

    // Reads the registry form (braces required, hexadecimal digits in either case).
    static constexpr bool parse(std::string_view s, Guid &out)
    {
        if (s.size() != 38 || s.front() != '{' || s.back() != '}')
            return false;
        std::uint8_t bytes[16] = {};
        int n = 0; // hexadecimal digits read
        for (std::size_t j = 0; j < 36; ++j) {
            const char c = s[j + 1];
            if (j == 8 || j == 13 || j == 18 || j == 23) {
                if (c != '-')
                    return false;
                continue;
            }
            const int d = hexDigit(c);
            if (d < 0)
                return false;
            bytes[n / 2] = static_cast<std::uint8_t>(bytes[n / 2] * 16 + d);
            ++n;
        }
        if (n != 32)
            return false;
        out.data1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16)
            | (std::uint32_t(bytes[2]) << 8) | bytes[3];
        out.data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
        out.data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
        for (int i = 0; i < 8; ++i)
            out.data4[i] = bytes[8 + i];
        return true;
    }

    // Compile-time identifier from its registry form; a malformed text does not compile.
    static consteval Guid from(std::string_view s)
    {
        Guid g;
        if (!parse(s, g))
            throw "malformed identifier";
        return g;
    }

private:
    static constexpr int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
};

inline constexpr Guid IID_IUnknown = Guid::from("{00000000-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IClassFactory = Guid::from("{00000001-0000-0000-C000-000000000046}");
inline constexpr Guid IID_IDispatch = Guid::from("{00020400-0000-0000-C000-000000000046}");
// The interface identifier that Invoke expects (reserved; every other one is refused).
inline constexpr Guid IID_NULL = Guid{};

// ----- text across the boundary ------------------------------------------------------------

// A text is a pointer to its UTF-16 code units, preceded in the same allocation by its length
// and followed by a terminating zero; embedded zeros are allowed. A null text is the empty
// text.
using BStr = char16_t *;

namespace detail {
inline constexpr std::size_t kLengthPrefix = sizeof(std::size_t);
}

// A new text holding a copy of the given units; null when memory runs out.
inline BStr allocString(std::u16string_view text)
{
    const std::size_t n = text.size();
    if (n > (SIZE_MAX - detail::kLengthPrefix) / sizeof(char16_t) - 1)
        return nullptr;
    void *block = std::malloc(detail::kLengthPrefix + (n + 1) * sizeof(char16_t));
    if (!block)
        return nullptr;
    std::memcpy(block, &n, sizeof n);
    auto *units = reinterpret_cast<char16_t *>(static_cast<char *>(block) + detail::kLengthPrefix);
    if (n)
        std::memcpy(units, text.data(), n * sizeof(char16_t));
    units[n] = u'\0';
    return units;
}

inline void freeString(BStr s)
{
    if (s)
        std::free(reinterpret_cast<char *>(s) - detail::kLengthPrefix);
}

inline std::size_t stringLength(const char16_t *s)
{
    if (!s)
        return 0;
    std::size_t n;
    std::memcpy(&n, reinterpret_cast<const char *>(s) - detail::kLengthPrefix, sizeof n);
    return n;
}

inline std::u16string_view stringView(const char16_t *s)
{
    return s ? std::u16string_view(s, stringLength(s)) : std::u16string_view();
}

// ----- values of late-bound calls ----------------------------------------------------------

// The kinds of value a late-bound call passes; VT_BYREF combined with a kind points to the
// caller's variable of that kind.
enum VarType : std::uint16_t {
    VT_EMPTY = 0,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_BYREF = 0x4000,
};

// One argument or result of a late-bound call. A VT_BSTR value owns its text (freed by
// clearVariant); a VT_BYREF value points to the caller's variable and owns nothing.
struct Variant {
    std::uint16_t vt = VT_EMPTY;
    union {
        std::int16_t iVal;
        std::int32_t lVal;
        BStr bstrVal;
        std::int16_t *piVal;
        std::int32_t *plVal;
        BStr *pbstrVal;
    };
    Variant() : lVal(0) {}
};

inline void clearVariant(Variant *v)
{
    if (!v)
        return;
    if (v->vt == VT_BSTR)
        freeString(v->bstrVal);
    v->vt = VT_EMPTY;
    v->lVal = 0;
}

using DispId = std::int32_t;
inline constexpr DispId DISPID_UNKNOWN = -1;

// Invoke's kinds of call.
inline constexpr std::uint16_t DISPATCH_METHOD = 1;
inline constexpr std::uint16_t DISPATCH_PROPERTYGET = 2;

// The arguments of a late-bound call, the last argument first.
struct DispParams {
    Variant *args = nullptr;
    DispId *namedArgs = nullptr;
    std::uint32_t argCount = 0;
    std::uint32_t namedArgCount = 0;
};

// ----- interfaces ----------------------------------------------------------------------------

class IUnknown {
public:
    virtual HRESULT QueryInterface(const Guid &iid, void **object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

// Late binding: members found by name and called with their arguments as Variants. The four
// entries follow IUnknown's three in every dual interface's function table.
class IDispatch : public IUnknown {
public:
    // How many type descriptions the object offers (0 or 1).
    virtual HRESULT GetTypeInfoCount(std::uint32_t *count) = 0;
    virtual HRESULT GetTypeInfo(std::uint32_t index, std::uint32_t locale, void **typeInfo) = 0;
    // The member identifiers of names (zero-terminated UTF-16, compared without regard to
    // case); DISPID_UNKNOWN and DISP_E_UNKNOWNNAME for a name that is no member.
    virtual HRESULT GetIDsOfNames(const Guid &iid, const char16_t *const *names, std::uint32_t count,
                                  std::uint32_t locale, DispId *ids) = 0;
    // Calls a member. argError, when given, receives the index of an argument that is refused.
    virtual HRESULT Invoke(DispId member, const Guid &iid, std::uint32_t locale, std::uint16_t flags,
                           DispParams *params, Variant *result, void *exception, std::uint32_t *argError) = 0;

protected:
    ~IDispatch() = default;
};

class IClassFactory : public IUnknown {
public:
    // outer must be null (no aggregation).
    virtual HRESULT CreateInstance(IUnknown *outer, const Guid &iid, void **object) = 0;
    // Keeps the library loaded while locked, whether or not objects are alive.
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// What a library's register and unregister entry points write to: the caller (the
// registration tool) hands in its own registry; the library names its classes and its file.
class IRegistrar {
public:
    // threadingModel: "Apartment" (created and called on one thread) or "Free".
    virtual HRESULT RegisterClass(const Guid &clsid, const char *libraryPath, const char *threadingModel) = 0;
    virtual HRESULT UnregisterClass(const Guid &clsid) = 0;

protected:
    ~IRegistrar() = default;
};

// ----- the four entry points of a component library ----------------------------------------

// Exported with C linkage under these names.
inline constexpr const char *kGetClassObjectName = "DllGetClassObject";
inline constexpr const char *kCanUnloadNowName = "DllCanUnloadNow";
inline constexpr const char *kRegisterServerName = "DllRegisterServer";
inline constexpr const char *kUnregisterServerName = "DllUnregisterServer";

// Hands out the class factory of clsid asking for iid (normally IID_IClassFactory).
using GetClassObjectFn = HRESULT (*)(const Guid *clsid, const Guid *iid, void **object);
// S_OK when no object of the library is alive and no factory is locked, S_FALSE otherwise.
using CanUnloadNowFn = HRESULT (*)();
// Register or unregister every class of the library in the registrar.
using RegisterServerFn = HRESULT (*)(IRegistrar *registrar);
using UnregisterServerFn = HRESULT (*)(IRegistrar *registrar);

} // namespace com
