// The entry points of a COM server.
#include "filter/Framclipper.h"
#include "platform/dshow/Registration.h"
#include "propertypage/FramclipperProperties.h"

using namespace framclip;

namespace {

// Class lookup, registration and its removal all work from this one table.
const FactoryTemplate* const Templates[] = {&PropertyPageTemplate, &FilterTemplate};

}  // namespace

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** out) {
    return GetClassObject(Templates, classId, iid, out);
}

STDAPI DllCanUnloadNow() {
    // References that a host holds through LockServer count here too, so they keep the module
    // loaded.
    return ModuleReference::Any() ? S_FALSE : S_OK;
}

STDAPI DllRegisterServer() {
    return RegisterServer(Templates);
}

STDAPI DllUnregisterServer() {
    return UnregisterServer(Templates);
}
