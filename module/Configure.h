// Showing the property page without a player: rundll32 Framclip.ax,Configure
#pragma once

#include <string>

#include "platform/dshow/Com.h"

namespace framclip {

// Through COM if the class is registered, otherwise from the module's file, which then stays loaded.
// E_INVALIDARG when that cannot be loaded, E_UNEXPECTED when it is no COM server.
HRESULT CreateFilterFromModule(const std::wstring& modulePath, REFCLSID classId, ComPtr<IBaseFilter>& filter);

// Returns when the user closes the frame; false when it was not shown.
bool ShowFilterPropertyPage(HWND owner, IUnknown* filter);

}  // namespace framclip

// Needs no registration. The four arguments that rundll32 passes are left on the stack, which it repairs.
STDAPI Configure();
