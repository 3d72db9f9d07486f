/*
 * Saves and loads the filter's settings, sizes and media types as one record on the graph's
 * stream. Both directions first copy the shared state into a record under the settings lock, then
 * let the record code work on a byte stream adapter without it. Saving refreshes the version and
 * the types of connected pins before it writes. Loading compares the record after the read with
 * the copy from before, and merges the result back under a second lock.
 */
#include "filter/PersistStream.h"

#include <algorithm>
#include <bit>

#include "filter/core/StreamRecord.h"
#include "platform/dshow/ClassFactory.h"
#include "platform/os/AnsiText.h"
#include "platform/os/SwFileVersion.h"

namespace framclip {
namespace {

// Load and Save pass the record code's results on as HRESULTs, so its own codes have to equal the
// COM ones.
static_assert(ShortWrite == E_OUTOFMEMORY && InvalidField == E_INVALIDARG);

// Lets the record code, which works on a ByteStream, use a COM stream. It holds no reference count
// of its own, so it must not outlive the call that was given the stream.
class ComStream final : public ByteStream {
public:
    explicit ComStream(IStream& stream) : FStream(stream) {}

    Transfer Read(std::span<std::byte> bytes) override { return Move(&IStream::Read, bytes); }
    Transfer Write(std::span<const std::byte> bytes) override { return Move(&IStream::Write, bytes); }

private:
    Transfer Move(auto method, auto bytes) {
        // Starts at zero, so that a call that fails without setting it reports no bytes moved.
        ULONG moved = 0;
        const HRESULT result = (FStream.*method)(bytes.data(), bytes.size(), &moved);
        return {result, moved};
    }

    IStream& FStream;
};

// ---- Between the filter's values and the record's

std::u16string ToRecord(const std::string& text) {
    const std::wstring wide = FromAnsi(text);
    // A wchar_t has 16 bits on Windows, so copying unit by unit keeps surrogate pairs whole.
    return {wide.begin(), wide.end()};
}

// Like a text that comes through the settings interface, it ends at the first zero.
FormatOrderList FromRecord(const std::u16string& order) {
    // Without a zero the search returns the end and the whole text counts; "AB", a zero and "C"
    // give "AB".
    return NormalizeFormatOrder(ToAnsi(std::wstring(order.begin(), std::ranges::find(order, u'\0'))));
}

SavedMediaType ToRecord(const AM_MEDIA_TYPE& type) {
    const auto block = FormatBlock(type);
    return {std::bit_cast<Guid>(type.majortype), std::bit_cast<Guid>(type.formattype),
            std::bit_cast<Guid>(type.subtype),   type.bFixedSizeSamples != 0,
            type.bTemporalCompression != 0,      type.lSampleSize,
            {block.begin(), block.end()}};
}

MediaType FromRecord(const SavedMediaType& saved) {
    MediaType type;
    type.majortype = std::bit_cast<GUID>(saved.MajorType);
    type.formattype = std::bit_cast<GUID>(saved.FormatType);
    type.subtype = std::bit_cast<GUID>(saved.Subtype);
    // Saving takes any non-zero flag as true, and loading writes true as -1: a flag of 1 comes
    // back as another number with the same meaning.
    type.bFixedSizeSamples = saved.FixedSizeSamples ? -1 : 0;
    type.bTemporalCompression = saved.TemporalCompression ? -1 : 0;
    type.lSampleSize = saved.SampleSize;
    if (!saved.Format.empty())
        std::ranges::copy(saved.Format, type.AllocateFormat(saved.Format.size()).begin());
    return type;
}

SavedSizes SizesOf(const VideoFormat& output, const CropGeometry& geometry) {
    const FrameLayout& frame = output.Layout;
    // Only a top-down frame that is not YUV gets a negative height: 720 x 576 is saved as 720 x
    // -576, but as 720 x 576 in a YUV format.
    const bool negative = frame.TopDown && !IsYUVFormat(frame.Format);
    return {.Picture = output.Picture.Extent(),
            .Output = {frame.Width, negative ? -frame.Height : frame.Height},
            .CropSource = geometry.PAR,
            .Cropped = geometry.Cropped};
}

// The stream is another's object, so it is never called with the settings lock held: both directions work
// on a snapshot.
class PersistStream final : public Implements<TBCUnknown, IPersistStream> {
public:
    PersistStream(TBCTransformFilter& filter, SharedState& state)
        : Implements(filter.Owner()), FFilter(filter), FState(state) {}

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override {
        return Offer<IPersist>(this, iid, out) ? S_OK : Implements::NonDelegatingQueryInterface(iid, out);
    }

    STDMETHODIMP GetClassID(CLSID* classId) override { return FFilter.GetClassID(classId); }
    // S_OK means that there are changes to save, so a graph that asks is told to save each time.
    STDMETHODIMP IsDirty() override { return S_OK; }

    STDMETHODIMP Load(IStream* stream) override {
        if (!stream)
            return E_POINTER;
        return Guarded([&] {
            const FramclipperStreamRecord before = Snapshot();
            // Starts as a copy of the present state, so a field that the reader leaves alone
            // compares as unchanged afterwards.
            FramclipperStreamRecord record = before;
            ComStream bytes(*stream);
            const HRESULT result = LoadFromStream(record, bytes);
            // Runs after a failed read too: what the reader had put into the record by then is
            // taken over, and the caller still gets the failure.
            TakeChanges(before, record);
            return result;
        });
    }

    STDMETHODIMP Save(IStream* stream, BOOL) override {
        if (!stream)
            return E_POINTER;
        return Guarded([&] {
            FramclipperStreamRecord record = Snapshot();
            record.Version = ToRecord(TSwFileVersion(ThisModulePath()).FileVersion());
            // A connected pin's current type takes precedence over the recorded one. An
            // unconnected side keeps the type from the state, which may have come from an earlier
            // load.
            if (FFilter.Input().IsConnected())
                record.InputType = ToRecord(FFilter.Input().CurrentMediaType());
            if (FFilter.Output().IsConnected())
                record.OutputType = ToRecord(FFilter.Output().CurrentMediaType());
            ComStream bytes(*stream);
            return SaveToStream(record, bytes);
        });
    }

    // No size is announced.
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override {
        if (!size)
            return E_POINTER;
        size->QuadPart = 0;
        return S_OK;
    }

private:
    FramclipperStreamRecord Snapshot() {
        const auto state = FState.Lock();
        // Without both an output and a geometry there is nothing to compute sizes from, so the
        // loaded ones go out again and survive a load and save without connections.
        return {.Version = {},
                .Settings = state->Settings,
                .Sizes = state->Output && state->Geometry ? SizesOf(*state->Output, *state->Geometry)
                                                          : FLoadedSizes,
                .InputType = ToRecord(state->InputMediaType),
                .OutputType = ToRecord(state->OutputMediaType),
                .InputOrder = ToRecord(state->Settings.InputOrder),
                .OutputOrder = ToRecord(state->Settings.OutputOrder)};
    }

    // Only the changes, so as not to undo a setter that came while the stream was read.
    void TakeChanges(const FramclipperStreamRecord& before, const FramclipperStreamRecord& after) {
        const auto state = FState.Lock();
        state->LoadedFromStream = true;
        // Makes the sample processor set up the pipeline again at its next frame.
        state->SettingsApplied = false;
        for (const SettingRow& row : SettingsTable()) {
            // If the value was 3 before and the stream also holds 3, a 7 set in the meantime
            // stays. If the stream holds 5, the 5 replaces it.
            if (row.Get(after.Settings) != row.Get(before.Settings))
                row.Set(state->Settings, row.Get(after.Settings));
        }
        if (after.InputOrder != before.InputOrder)
            state->Settings.InputOrder = FromRecord(after.InputOrder);
        if (after.OutputOrder != before.OutputOrder)
            state->Settings.OutputOrder = FromRecord(after.OutputOrder);
        // The types and the sizes are taken whole, without a comparison.
        state->InputMediaType = FromRecord(after.InputType);
        state->OutputMediaType = FromRecord(after.OutputType);
        FLoadedSizes = after.Sizes;
    }

    TBCTransformFilter& FFilter;
    SharedState& FState;
    SavedSizes FLoadedSizes;  // Guarded by the settings lock. Kept here, out of the pipeline's reach.
};

}  // namespace

// The caller owns the part, which keeps plain references to both arguments: they must outlive it.
std::unique_ptr<TBCUnknown> MakePersistStream(TBCTransformFilter& filter, SharedState& state) {
    return std::make_unique<PersistStream>(filter, state);
}

}  // namespace framclip
