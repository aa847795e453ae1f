// A component library that lacks one of the four entry points (the one named by the
// LEAVE_OUT_... definition it is built with): registration must refuse it.
#include "page_parser/com_abi.h"

namespace {
constexpr com::Guid kClass = com::Guid::from("{0B0B0B0B-1111-2222-3333-444444444444}");
}

#define PARTIAL_EXPORT extern "C" __attribute__((visibility("default")))

#ifndef LEAVE_OUT_DllGetClassObject
PARTIAL_EXPORT com::HRESULT DllGetClassObject(const com::Guid *, const com::Guid *, void **object)
{
    if (object)
        *object = nullptr;
    return com::CLASS_E_CLASSNOTAVAILABLE;
}
#endif

#ifndef LEAVE_OUT_DllCanUnloadNow
PARTIAL_EXPORT com::HRESULT DllCanUnloadNow() { return com::S_OK; }
#endif

#ifndef LEAVE_OUT_DllRegisterServer
PARTIAL_EXPORT com::HRESULT DllRegisterServer(com::IRegistrar *registrar)
{
    return registrar->RegisterClass(kClass, "/dev/null", "Apartment");
}
#endif

#ifndef LEAVE_OUT_DllUnregisterServer
PARTIAL_EXPORT com::HRESULT DllUnregisterServer(com::IRegistrar *registrar)
{
    return registrar->UnregisterClass(kClass);
}
#endif
