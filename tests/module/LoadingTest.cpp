// The module coming and going in a host's process. Nothing here may keep it loaded, as TheModule does.
#include "tests/support/windows/TestGraph.h"

namespace framclip::test {
namespace {

using Loading = ModuleTest;
using Library = OwnedHandle<HMODULE, FreeLibrary>;

// A format block too large to copy makes the module throw, and catch.
HRESULT ConnectWithoutMemory(HMODULE module) {
    const auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
    ComPtr<IClassFactory> factory;
    ComPtr<IBaseFilter> filter;
    ComPtr<IPin> input;
    Require(getClassObject(CLSID_Framclipper, IID_PPV_ARGS(factory.GetAddressOf())), "Getting the factory");
    Require(factory->CreateInstance(nullptr, IID_PPV_ARGS(filter.GetAddressOf())), "Making a filter");
    Require(filter->FindPin(L"In", input.GetAddressOf()), "Finding the input");

    MediaType type = VideoType({FormatCode::YV12, 320, 240, true});
    type.cbFormat = 0xF0000000;
    return input->ReceiveConnection(&Make<TestSource>()->ThePin, &type);
}

TEST_F(Loading, TheModuleCatchesItsExceptionsAndUnloadsWithOrWithoutASharedRuntimeBesideIt) {
    for (bool shared : {false, true, true, false}) {
        const Library runtime(shared ? LoadLibraryW(L"libgcc_s_dw2-1.dll") : nullptr);
        ASSERT_EQ(runtime != nullptr, shared);
        EXPECT_EQ(ConnectWithoutMemory(Library(LoadLibraryW(ModulePath().c_str())).get()), E_OUTOFMEMORY);
        EXPECT_EQ(GetModuleHandleW(ModulePath().c_str()), nullptr);
    }
}

}  // namespace
}  // namespace framclip::test
