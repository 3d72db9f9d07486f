// The built Framclip.ax, as a test or another host meets it.
#pragma once

#include <string>

#include "filter/IFramclipper.h"
#include "platform/dshow/Apartment.h"
#include "platform/os/Win32Handles.h"

namespace framclip::test {

// The module lies beside the running program.
std::wstring ModulePath();
// Loaded at the first call, for good.
HMODULE TheModule();
// Calls an export that takes no arguments.
HRESULT CallExport(const char* name);

// Makes an object through DllGetClassObject, so the module need not be registered.
HRESULT CreateFromModule(REFCLSID classId, IUnknown* outer, REFIID iid, void** out);
ComPtr<IBaseFilter> CreateFilter();

using RegistryHandle = OwnedHandle<HKEY, RegCloseKey>;

// While it lives, this process has COM and an empty HKEY_CURRENT_USER of its own.
class PrivateUser {
public:
    PrivateUser();
    ~PrivateUser();

private:
    ComApartment FApartment;
    std::wstring FPath;
    RegistryHandle FRoot;
};

}  // namespace framclip::test
