#include "platform/dshow/Enumerators.h"

#include <algorithm>

#include "platform/dshow/Unknown.h"

namespace framclip {
namespace {

// A copy for the caller to keep, or null when memory has run out.
IPin* CopyForCaller(IPin* pin) {
    pin->AddRef();
    return pin;
}

AM_MEDIA_TYPE* CopyForCaller(const MediaType& type) {
    auto* const copy = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
    if (!copy || SUCCEEDED(CopyMediaType(*copy, type)))
        return copy;
    DeleteMediaType(copy);
    return nullptr;
}

template <class Interface, class Item>
class Enumerator : public Implements<TBCUnknown, Interface> {
    using List = std::function<std::vector<Item>()>;
    using Copy = decltype(CopyForCaller(std::declval<Item>()));

public:
    static HRESULT Create(IUnknown* owner, const List& list, const ListVersion& version, Interface** out) {
        return Make(out, [&] { return new Enumerator(owner, {list, version}); });
    }

    STDMETHODIMP Next(ULONG count, Copy* items, ULONG* fetched) override {
        if (!items)
            return E_POINTER;
        if (count > 1 && !fetched)
            return E_INVALIDARG;
        if (fetched)
            *fetched = 0;
        if (OutOfSync())
            return VFW_E_ENUM_OUT_OF_SYNC;
        ULONG given = 0;
        for (; given < count && FState.Position < FState.Items.size(); ++given, ++FState.Position) {
            if (!(items[given] = CopyForCaller(FState.Items[FState.Position])))
                break;
        }
        if (fetched)
            *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG count) override {
        if (OutOfSync())
            return VFW_E_ENUM_OUT_OF_SYNC;
        const std::size_t skipped = std::min<std::size_t>(count, FState.Items.size() - FState.Position);
        FState.Position += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override {
        return Guarded([&] {
            FState.Take();
            return S_OK;
        });
    }

    // The clone goes on from the same place in the same list.
    STDMETHODIMP Clone(Interface** out) override {
        if (out && OutOfSync()) {
            *out = nullptr;
            return VFW_E_ENUM_OUT_OF_SYNC;
        }
        return Make(out, [&] { return new Enumerator(FOwner.Get(), FState); });
    }

private:
    struct State {
        State(const List& list, const ListVersion& version) : ListOf(list), VersionOf(version) { Take(); }

        // The version first: a list that changes meanwhile is then out of sync, not taken for current.
        void Take() {
            Taken = VersionOf();
            Items = ListOf();
            Position = 0;
        }

        List ListOf;
        ListVersion VersionOf;
        long Taken = 0;
        std::vector<Item> Items;
        std::size_t Position = 0;
    };

    Enumerator(IUnknown* owner, State state) : FOwner(owner), FState(std::move(state)) {}

    static HRESULT Make(Interface** out, const std::function<Enumerator*()>& create) {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return Guarded([&] {
            *out = create();
            return S_OK;
        });
    }

    bool OutOfSync() const { return FState.VersionOf() != FState.Taken; }

    const ComPtr<IUnknown> FOwner;
    State FState;
};

}  // namespace

HRESULT EnumeratePins(IUnknown* owner, std::function<std::vector<IPin*>()> list, IEnumPins** out) {
    return Enumerator<IEnumPins, IPin*>::Create(
        owner, list, [] { return 0L; }, out);
}

HRESULT EnumerateMediaTypes(IUnknown* owner, std::function<std::vector<MediaType>()> list,
                            ListVersion version, IEnumMediaTypes** out) {
    return Enumerator<IEnumMediaTypes, MediaType>::Create(owner, list, version, out);
}

}  // namespace framclip
