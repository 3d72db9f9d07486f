/*
 * Loads the module from the program's own directory and reaches it through its exports alone; a
 * missing export raises an exception that names it. CreateFilter goes through CreateFromModule,
 * which gets a class factory from DllGetClassObject and has that make the object. PrivateUser
 * swaps HKEY_CURRENT_USER for the whole process, so code that is to see the empty key must run
 * within its lifetime.
 */
#include "tests/support/windows/Module.h"

#include <cstdio>
#include <stdexcept>

#include "platform/dshow/ClassFactory.h"

namespace framclip::test {
namespace {

template <class Function>
Function* Export(const char* name) {
    const FARPROC address = GetProcAddress(TheModule(), name);
    if (!address)
        throw std::runtime_error(std::string("The module does not export ") + name);
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(address));
}

// Names the module that a crash is in, and where, so that a crash in the system's own code stands apart
// from one in ours. The process then ends as it would have.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    const auto address = static_cast<const BYTE*>(record.ExceptionAddress);
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH] = L"no module";
    if (GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(address), &module))
        GetModuleFileNameW(module, path, MAX_PATH);
    // When the address lies in no module, `module` is still null and the offset printed is the
    // whole address.
    std::fprintf(stderr, "Unhandled exception %08lX in %ls at offset %#lx\n", record.ExceptionCode, path,
                 static_cast<unsigned long>(address - reinterpret_cast<const BYTE*>(module)));
    std::fflush(stderr);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Every program that meets the module links this file.
const LPTOP_LEVEL_EXCEPTION_FILTER PreviousFilter = SetUnhandledExceptionFilter(ReportCrash);

}  // namespace

std::wstring ModulePath() {
    const std::wstring program = ThisModulePath();
    // For C:\t\a.exe the last backslash is at index 4, so the first five characters stay. Without
    // a backslash, npos + 1 wraps to 0 and the bare file name is left.
    return program.substr(0, program.rfind(L'\\') + 1) + L"Framclip.ax";
}

HMODULE TheModule() {
    static const HMODULE module = LoadLibraryW(ModulePath().c_str());
    return module;
}

HRESULT CallExport(const char* name) {
    return Export<HRESULT __stdcall()>(name)();
}

HRESULT CreateFromModule(REFCLSID classId, IUnknown* outer, REFIID iid, void** out) {
    ComPtr<IClassFactory> factory;
    const HRESULT result = Export<decltype(DllGetClassObject)>("DllGetClassObject")(
        classId, IID_PPV_ARGS(factory.GetAddressOf()));
    return FAILED(result) ? result : factory->CreateInstance(outer, iid, out);
}

ComPtr<IBaseFilter> CreateFilter() {
    ComPtr<IBaseFilter> filter;
    if (FAILED(CreateFromModule(CLSID_Framclipper, nullptr, IID_PPV_ARGS(filter.GetAddressOf()))))
        throw std::runtime_error("The module makes no filter");
    return filter;
}

PrivateUser::PrivateUser() : FPath(L"Software\\Framclip test " + std::to_wstring(GetCurrentProcessId())) {
    // Clears what an earlier process with the same ID may have left.
    RegDeleteTreeW(HKEY_CURRENT_USER, FPath.c_str());
    HKEY root = nullptr;
    RegCreateKeyW(HKEY_CURRENT_USER, FPath.c_str(), &root);
    FRoot.reset(root);
    if (!root || RegOverridePredefKey(HKEY_CURRENT_USER, root) != ERROR_SUCCESS)
        throw std::runtime_error("Cannot redirect HKEY_CURRENT_USER");
}

PrivateUser::~PrivateUser() {
    // The override must end first: until then FPath would be looked up under the redirected key,
    // and the real one would stay behind.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, FPath.c_str());
}

}  // namespace framclip::test
