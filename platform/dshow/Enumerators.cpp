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
    static HRESULT Create(IUnknown* owner, const List& list, Interface** out, std::size_t position = 0) {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return Guarded([&] {
            *out = new Enumerator(owner, list, position);
            return S_OK;
        });
    }

    STDMETHODIMP Next(ULONG count, Copy* items, ULONG* fetched) override {
        if (!items)
            return E_POINTER;
        if (count > 1 && !fetched)
            return E_INVALIDARG;
        ULONG given = 0;
        for (; given < count && FPosition < FItems.size(); ++given, ++FPosition) {
            if (!(items[given] = CopyForCaller(FItems[FPosition])))
                break;
        }
        if (fetched)
            *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG count) override {
        const std::size_t skipped = std::min<std::size_t>(count, FItems.size() - FPosition);
        FPosition += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override {
        return Guarded([&] {
            FItems = FList();
            FPosition = 0;
            return S_OK;
        });
    }

    STDMETHODIMP Clone(Interface** out) override { return Create(FOwner.Get(), FList, out, FPosition); }

private:
    Enumerator(IUnknown* owner, const List& list, std::size_t position)
        : FOwner(owner), FList(list), FItems(list()), FPosition(std::min(position, FItems.size())) {}

    const ComPtr<IUnknown> FOwner;
    const List FList;
    std::vector<Item> FItems;
    std::size_t FPosition;
};

}  // namespace

HRESULT EnumeratePins(IUnknown* owner, std::function<std::vector<IPin*>()> list, IEnumPins** out) {
    return Enumerator<IEnumPins, IPin*>::Create(owner, list, out);
}

HRESULT EnumerateMediaTypes(IUnknown* owner, std::function<std::vector<MediaType>()> list,
                            IEnumMediaTypes** out) {
    return Enumerator<IEnumMediaTypes, MediaType>::Create(owner, list, out);
}

}  // namespace framclip
