// The classes of a COM server, and the factories that make them.
#pragma once

#include <span>
#include <string>

#include "platform/dshow/Unknown.h"

namespace framclip {

// What the filter mapper is told about a filter.
struct FilterRegistration {
    const CLSID* Category;
    DWORD Merit;
    std::span<const REGFILTERPINS> Pins;
};

struct FactoryTemplate {
    const wchar_t* Name;
    const CLSID* ClassId;
    // Returns a new object with its first reference; may throw.
    TBCUnknown* (*CreateFromFactory)(IUnknown* outer);
    const FilterRegistration* Filter = nullptr;  // Null for a class that is no filter.
};

using FactoryTemplates = std::span<const FactoryTemplate* const>;

// The work of DllGetClassObject.
HRESULT GetClassObject(FactoryTemplates templates, REFCLSID classId, REFIID iid, void** out);

// The module that this code is linked into.
HMODULE ThisModule();
std::wstring ThisModulePath();
// The path of any module of this process; of its executable for null.
std::wstring ModuleFileName(HMODULE module);

}  // namespace framclip
