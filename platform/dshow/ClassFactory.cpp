/*
 * Looks up a class by its id in a table and wraps the entry in a factory, through which COM then
 * makes the objects. It also finds the handle and path of the module that holds this code.
 */
#include "platform/dshow/ClassFactory.h"

// The linker places this symbol at the start of the module, so its address is the module handle.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace framclip {
namespace {

class TBCClassFactory : public Implements<TBCUnknown, IClassFactory> {
public:
    explicit TBCClassFactory(const FactoryTemplate& classTemplate) : FTemplate(classTemplate) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // An outer object could never reach the inner IUnknown through any other interface.
        if (outer && iid != IID_IUnknown)
            return E_NOINTERFACE;
        // The pointer adopts the new object's first reference without adding one. Its release at
        // the end leaves the caller's reference alone, or destroys the object if the interface is
        // lacking.
        return Guarded([&] {
            ComPtr<IUnknown> inner;
            *inner.GetAddressOf() = FTemplate.CreateFromFactory(outer)->Inner();
            return inner->QueryInterface(iid, out);
        });
    }

    STDMETHODIMP LockServer(BOOL lock) override {
        lock ? ModuleReference::Add() : ModuleReference::Remove();
        return S_OK;
    }

private:
    const FactoryTemplate& FTemplate;
};

}  // namespace

HRESULT GetClassObject(FactoryTemplates templates, REFCLSID classId, REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    for (const FactoryTemplate* candidate : templates) {
        if (*candidate->ClassId == classId)
            return Guarded([&] { return Make<TBCClassFactory>(*candidate)->QueryInterface(iid, out); });
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HMODULE ThisModule() {
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

std::wstring ThisModulePath() {
    return ModuleFileName(ThisModule());
}

std::wstring ModuleFileName(HMODULE module) {
    std::wstring path(1000, L'\0');
    // Cuts the buffer to the length written; a failure returns 0 and so gives an empty path.
    path.resize(GetModuleFileNameW(module, path.data(), path.size()));
    return path;
}

}  // namespace framclip
