// The work of DllRegisterServer and DllUnregisterServer.
#pragma once

#include "platform/dshow/ClassFactory.h"

namespace framclip {

// Writes each class's key, and the filter mapper's entry for each filter.
HRESULT RegisterServer(FactoryTemplates templates);
// Removes all that it can. What is not there is no failure.
HRESULT UnregisterServer(FactoryTemplates templates);

}  // namespace framclip
