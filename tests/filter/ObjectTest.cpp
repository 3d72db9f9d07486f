// The filter as a COM object.
#include "tests/support/windows/TestGraph.h"

namespace framclip::test {
namespace {

using Object = ModuleTest;

// Checks the COM rules that the filter, its pins and its enumerators must keep: identity,
// lifetime, aggregation and failed allocation. Objects come from the module's own factory, and
// DllCanUnloadNow serves as the leak check, answering S_OK once no object of the module is left.
// That makes the order of releases part of these tests.
TEST_F(Object, HasOneIdentityAndKeepsTheModuleLoadedThroughAnyOfItsParts) {
    auto filter = CreateFilter();
    const auto identity = Query<IUnknown>(filter.Get()).Get();
    EXPECT_EQ(Query<IUnknown>(Query<IFramclipper>(filter.Get()).Get()).Get(), identity);
    EXPECT_EQ(Query<IUnknown>(Query<IMediaFilter>(filter.Get()).Get()).Get(), identity);

    CAUUID pages{};
    ASSERT_EQ(Query<ISpecifyPropertyPages>(filter.Get())->GetPages(&pages), S_OK);
    EXPECT_EQ(pages.cElems, 1u);
    EXPECT_EQ(*TaskMemPtr<GUID>(pages.pElems), CLSID_FramclipperPropertyPage);

    ComPtr<IPin> pin;
    filter->FindPin(L"Out", pin.GetAddressOf());
    // A pin is a COM object of its own, so its IUnknown must differ from the filter's.
    EXPECT_NE(Query<IUnknown>(pin.Get()).Get(), identity);
    auto seeking = Query<IMediaSeeking>(pin.Get());
    // From here the pin's seeking interface is the one reference left, and it alone must keep the
    // module loaded.
    filter.Reset();
    pin.Reset();
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_FALSE);
    seeking.Reset();
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK);
}

// Turns every allocation of task memory into a failure while it is registered.
class FailingAllocations final : public Implements<TBCUnknown, IMallocSpy> {
public:
    FailingAllocations() : Implements(nullptr) {}

    STDMETHODIMP_(SIZE_T) PreAlloc(SIZE_T) override { return 0; }
    // What PostAlloc returns is what the allocating caller receives, so null makes the allocation
    // fail. The other hooks pass their arguments through, so existing blocks can still be resized
    // and freed.
    STDMETHODIMP_(void*) PostAlloc(void*) override { return nullptr; }
    STDMETHODIMP_(void*) PreFree(void* block, BOOL) override { return block; }
    STDMETHODIMP_(void) PostFree(BOOL) override {}
    STDMETHODIMP_(SIZE_T) PreRealloc(void* block, SIZE_T size, void** actual, BOOL) override {
        *actual = block;
        return size;
    }
    STDMETHODIMP_(void*) PostRealloc(void* block, BOOL) override { return block; }
    STDMETHODIMP_(void*) PreGetSize(void* block, BOOL) override { return block; }
    STDMETHODIMP_(SIZE_T) PostGetSize(SIZE_T size, BOOL) override { return size; }
    STDMETHODIMP_(void*) PreDidAlloc(void* block, BOOL) override { return block; }
    STDMETHODIMP_(int) PostDidAlloc(void*, BOOL, int allocated) override { return allocated; }
    STDMETHODIMP_(void) PreHeapMinimize() override {}
    STDMETHODIMP_(void) PostHeapMinimize() override {}
};

TEST_F(Object, CountsNoPageThatItCouldNotAllocate) {
    // The filter is created before the spy is registered, so that the failure hits GetPages and
    // not the creation.
    const auto pages = Query<ISpecifyPropertyPages>(CreateFilter().Get());
    const auto spy = Make<FailingAllocations>();
    ASSERT_EQ(CoRegisterMallocSpy(spy.Get()), S_OK);
    // Starts with a false count and pointer, so the zeros expected below must have been written by
    // GetPages.
    CAUUID listed{7, reinterpret_cast<GUID*>(1)};
    const HRESULT result = pages->GetPages(&listed);
    // Revoked before the expectations, which may themselves need task memory.
    CoRevokeMallocSpy();
    EXPECT_EQ(result, E_OUTOFMEMORY);
    EXPECT_EQ(listed.cElems, 0u);
    EXPECT_EQ(listed.pElems, nullptr);
}

TEST_F(Object, CanBeAggregated) {
    const auto outer = Make<TestSink>();
    ComPtr<IUnknown> inner;
    ComPtr<IBaseFilter> refused;
    // An aggregated object must be asked for IUnknown at creation; any other interface is refused.
    EXPECT_EQ(CreateFromModule(CLSID_Framclipper, outer->Owner(), IID_PPV_ARGS(refused.GetAddressOf())),
              E_NOINTERFACE);
    ASSERT_EQ(CreateFromModule(CLSID_Framclipper, outer->Owner(), IID_PPV_ARGS(inner.GetAddressOf())), S_OK);
    {
        const auto settings = Query<IFramclipper>(inner.Get());
        EXPECT_EQ(Query<IUnknown>(settings.Get()).Get(), outer->Owner());
        // One reference from Make, one that the settings interface passed on to the outer object,
        // and this one.
        EXPECT_EQ(outer->AddRef(), 3u);
        outer->Release();
    }
    // The settings are gone with the block above, so this is the last reference to the inner
    // object.
    EXPECT_EQ(inner.Reset(), 0u);
    EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK);
}

TEST_F(Object, EnumeratesItsPins) {
    ComPtr<IEnumPins> pins, clone;
    CreateFilter()->EnumPins(pins.GetAddressOf());
    EXPECT_EQ(pins->Skip(1), S_OK);
    pins->Clone(clone.GetAddressOf());
    // One pin is left, so skipping two falls short. The clone keeps its own position and still
    // finds the output.
    EXPECT_EQ(pins->Skip(2), S_FALSE);

    const auto names = [](IEnumPins& enumerator) {
        // Room for one more than the two pins, so Next ends with S_FALSE in either call.
        IPin* found[3];
        ULONG count;
        EXPECT_EQ(enumerator.Next(3, found, &count), S_FALSE);
        std::wstring text;
        for (IPin* pin : std::span(found, count)) {
            PIN_INFO info;
            pin->QueryPinInfo(&info);
            LPWSTR id;
            pin->QueryId(&id);
            text += info.achName + std::to_wstring(info.dir) + TaskMemPtr<wchar_t>(id).get();
            // QueryPinInfo adds a reference to the filter, which the caller has to release.
            info.pFilter->Release();
            pin->Release();
        }
        return text;
    };
    EXPECT_EQ(names(*clone.Get()), L"Output1Out");
    pins->Reset();
    EXPECT_EQ(names(*pins.Get()), L"Input0InOutput1Out");
}

}  // namespace
}  // namespace framclip::test
