/*
 * Puts a newly made filter into an empty graph and blocks in its property frame until the user
 * closes it. The filter comes from COM or straight from a module file, and its page class is
 * offered to COM only while the frame is up. Each step runs only if the one before succeeded, and
 * the locals are destroyed in reverse order.
 */
#include "module/Configure.h"

#include <olectl.h>

#include "filter/IFramclipper.h"
#include "platform/dshow/Apartment.h"
#include "propertypage/FramclipperProperties.h"

namespace framclip {
namespace {

// The frame makes its pages through COM. While this lives, COM finds the class without the registry.
class OfferedClass {
public:
    // COM takes its own reference to the factory, so the local pointer may go. The factory keeps a
    // reference to classTemplate, not to the array, so classTemplate must outlive this object.
    explicit OfferedClass(const FactoryTemplate& classTemplate) {
        const FactoryTemplate* const templates[] = {&classTemplate};
        ComPtr<IUnknown> factory;
        FOffered = SUCCEEDED(GetClassObject(templates, *classTemplate.ClassId,
                                            IID_PPV_ARGS(factory.GetAddressOf()))) &&
                   SUCCEEDED(CoRegisterClassObject(*classTemplate.ClassId, factory.Get(),
                                                   CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &FCookie));
    }
    // A copy would revoke the same cookie a second time.
    OfferedClass(const OfferedClass&) = delete;
    OfferedClass& operator=(const OfferedClass&) = delete;
    ~OfferedClass() {
        if (FOffered)
            CoRevokeClassObject(FCookie);
    }

private:
    DWORD FCookie = 0;
    bool FOffered;
};

// The error mode belongs to the whole process, so the previous one is put back whether or not the
// load worked.
HMODULE LoadQuietly(const std::wstring& path) {
    const UINT errorMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    const HMODULE module = LoadLibraryW(path.c_str());
    SetErrorMode(errorMode);
    return module;
}

HRESULT ConfigureNewFilter() {
    // Declared first so that it is destroyed last: the graph and the filter must be released
    // before CoUninitialize.
    const ComApartment apartment;
    ComPtr<IGraphBuilder> graph;
    ComPtr<IBaseFilter> filter;
    HRESULT result = CreateInProcess(CLSID_FilterGraph, graph);
    if (SUCCEEDED(result))
        result = CreateFilterFromModule(ThisModulePath(), CLSID_Framclipper, filter);
    if (SUCCEEDED(result))
        result = graph->AddFilter(filter.Get(), FilterName);
    if (FAILED(result))
        return result;

    // Must live until the frame has closed. If the offer fails, COM can still find a registered
    // page class.
    const OfferedClass page(PropertyPageTemplate);
    return ShowFilterPropertyPage(GetForegroundWindow(), filter.Get()) ? S_OK : E_FAIL;
}

}  // namespace

HRESULT CreateFilterFromModule(const std::wstring& modulePath, REFCLSID classId,
                               ComPtr<IBaseFilter>& filter) {
    if (SUCCEEDED(CreateInProcess(classId, filter)))
        return S_OK;

    // The handle is not freed, because the filter made below runs this module's code.
    const HMODULE module = LoadQuietly(modulePath);
    if (!module)
        return E_INVALIDARG;
    const auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
    if (!getClassObject)
        return E_UNEXPECTED;

    ComPtr<IClassFactory> factory;
    HRESULT result = getClassObject(classId, IID_PPV_ARGS(factory.GetAddressOf()));
    if (SUCCEEDED(result))
        result = factory->CreateInstance(nullptr, IID_PPV_ARGS(filter.ReleaseAndGetAddressOf()));
    if (FAILED(result))
        return result;
    // A factory that reports success but leaves the pointer null counts as a failure.
    return filter ? S_OK : E_FAIL;
}

bool ShowFilterPropertyPage(HWND owner, IUnknown* filter) {
    const auto specify = Query<ISpecifyPropertyPages>(filter);
    CAUUID pages = {};
    if (!specify || FAILED(specify->GetPages(&pages)))
        return false;
    // GetPages allocated the array for its caller, so it is owned from here and freed after the
    // frame returns.
    const TaskMemPtr<GUID> pageIds(pages.pElems);
    return SUCCEEDED(OleCreatePropertyFrame(owner, 0, 0, L"Configure Qoz Framclip", 1, &filter, pages.cElems,
                                            pageIds.get(), 0, 0, nullptr));
}

}  // namespace framclip

STDAPI Configure() {
    return framclip::Guarded(framclip::ConfigureNewFilter);
}
