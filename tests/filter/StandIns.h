// What Wine lacks: a graph with a filter cache that can save itself, and the two subtitle filters.
#pragma once

#include "filter/Companions.h"
#include "tests/support/windows/TestFilters.h"

namespace framclip::test {

// Walks its own copy of the list, so filters cached later do not appear in an enumeration already
// begun.
class FilterEnumerator : public Implements<TBCUnknown, IEnumFilters> {
public:
    explicit FilterEnumerator(std::vector<ComPtr<IBaseFilter>> filters) : FFilters(std::move(filters)) {}

    // Hands out one filter per call whatever number is asked for, and leaves the fetched count
    // unwritten. Callers must ask for one at a time and go by the result, which is S_FALSE at the
    // end.
    STDMETHODIMP Next(ULONG, IBaseFilter** filter, ULONG*) override {
        if (FPosition == FFilters.size())
            return S_FALSE;
        HandOut(FFilters[FPosition++].Get(), filter);
        return S_OK;
    }
    STDMETHODIMP Skip(ULONG) override { return E_NOTIMPL; }
    STDMETHODIMP Reset() override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IEnumFilters**) override { return E_NOTIMPL; }

private:
    std::vector<ComPtr<IBaseFilter>> FFilters;
    std::size_t FPosition = 0;
};

// Aggregates the system's graph.
class CachingGraph : public Implements<TBCUnknown, IGraphConfig, IPersistStream> {
public:
    CachingGraph() { CreateInProcess(CLSID_FilterGraph, FSystem, Owner()); }

    // Interfaces implemented here come first, so a caller gets this class's IGraphConfig and
    // IPersistStream, and the rest comes from the system's graph. FSystem has to be the inner
    // object's own IUnknown, as any other of its interfaces would pass the query back to this
    // object without end.
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override {
        return Implements::NonDelegatingQueryInterface(iid, out) == S_OK ? S_OK
                                                                         : FSystem->QueryInterface(iid, out);
    }

    STDMETHODIMP AddFilterToCache(IBaseFilter* filter) override {
        Cache.emplace_back(filter);
        return S_OK;
    }
    STDMETHODIMP EnumCacheFilter(IEnumFilters** filters) override {
        *filters = new FilterEnumerator(Cache);
        return S_OK;
    }
    STDMETHODIMP SetFilterFlags(IBaseFilter* filter, DWORD flags) override {
        // Kept as a bare pointer without a reference, unlike the cache, so it serves for
        // comparison and must not be used once the filter is gone.
        Flags.emplace_back(filter, flags);
        return S_OK;
    }
    // A test must set OnSave before anything saves the graph, as calling an empty std::function
    // throws.
    STDMETHODIMP Save(IStream* stream, BOOL) override { return OnSave(stream); }

    STDMETHODIMP Reconnect(IPin*, IPin*, const AM_MEDIA_TYPE*, IBaseFilter*, HANDLE, DWORD) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Reconfigure(IGraphConfigCallback*, PVOID, DWORD, HANDLE) override { return E_NOTIMPL; }
    STDMETHODIMP RemoveFilterFromCache(IBaseFilter*) override { return E_NOTIMPL; }
    STDMETHODIMP GetStartTime(REFERENCE_TIME*) override { return E_NOTIMPL; }
    STDMETHODIMP PushThroughData(IPin*, IPinConnection*, HANDLE) override { return E_NOTIMPL; }
    STDMETHODIMP GetFilterFlags(IBaseFilter*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP RemoveFilterEx(IBaseFilter*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP IsDirty() override { return E_NOTIMPL; }
    STDMETHODIMP Load(IStream*) override { return E_NOTIMPL; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

    std::vector<ComPtr<IBaseFilter>> Cache;
    std::vector<std::pair<IBaseFilter*, DWORD>> Flags;
    std::function<HRESULT(IStream*)> OnSave;

private:
    ComPtr<IUnknown> FSystem;
};

// A filter of any class that records what it is asked as either subtitle filter.
class Neighbour : public Implements<TestSource, IffDecoder, IVobSubPlacement> {
public:
    using Implements::Implements;

    STDMETHODIMP GetClassID(CLSID* classId) override {
        // Counts and calls back before answering, so a test can act in the middle of a walk
        // through the graph. This call is neither recorded nor counted towards a refusal.
        ++TimesListed;
        if (Listed)
            Listed();
        return Implements::GetClassID(classId);
    }
    STDMETHODIMP PutParameter(std::uint32_t parameter, int value) override {
        // Parameter 7 set to 1 is recorded as "7=1".
        return Record(std::to_string(parameter) + '=' + std::to_string(value));
    }
    STDMETHODIMP GetPlacement(BOOL* overrides, int* x, int* y) override {
        // The values are filled in even when the call is then refused, so a caller that ignores
        // S_FALSE would still see them.
        std::tie(*overrides, *x, *y) = FPlacement;
        return Record("get");
    }
    STDMETHODIMP PutPlacement(BOOL overrides, int x, int y) override {
        // Stored before the refusal is decided, so a refused placement is kept as well. It is
        // recorded like "(1, 33, 44)".
        FPlacement = {overrides, x, y};
        return Record(testing::PrintToString(FPlacement));
    }

    // The numbered slots only fill places in the interface. Each one ends here, so a call that
    // lands on the wrong method shows up as "wrong" in the record.
    STDMETHODIMP Slot1() override { return Record("wrong"); }
    STDMETHODIMP Slot2() override { return Slot1(); }
    STDMETHODIMP Slot3() override { return Slot1(); }
    STDMETHODIMP Slot4() override { return Slot1(); }
    STDMETHODIMP Slot5() override { return Slot1(); }
    STDMETHODIMP Slot6() override { return Slot1(); }
    STDMETHODIMP Slot7() override { return Slot1(); }
    STDMETHODIMP Slot8() override { return Slot1(); }
    STDMETHODIMP Slot9() override { return Slot1(); }
    STDMETHODIMP Slot10() override { return Slot1(); }

    // Those since the last time, each followed by a blank.
    std::string Calls() { return std::exchange(FCalls, {}); }

    int TimesListed = 0;
    std::function<void()> Listed;  // On the thread that lists the graph's filters.
    // With 2, the first two recorded calls succeed and those from the third on return S_FALSE.
    // S_FALSE is still a success code for FAILED, so only a caller that compares with S_OK sees
    // the refusal.
    int CallsBeforeRefusing = INT_MAX;

private:
    HRESULT Record(const std::string& call) {
        FCalls += call + ' ';
        // The call is already in the record by now, so refused calls are listed too.
        return CallsBeforeRefusing-- > 0 ? S_OK : S_FALSE;
    }

    std::string FCalls;
    // Coordinates other than zero let a test tell a placement that was read and restored from one
    // that was merely cleared.
    std::tuple<BOOL, int, int> FPlacement{FALSE, 33, 44};
};

}  // namespace framclip::test
