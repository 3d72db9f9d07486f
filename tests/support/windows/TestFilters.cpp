/*
 * Builds video types and plays both neighbours of the filter: a source that copies a frame into a
 * sample and delivers it on the caller's thread, and a sink that records what reaches it. A type
 * given to SwitchTo waits in FNextType until the sink's allocator puts it on a buffer. Receive
 * adopts a type that a sample carries before it reads the layout, so the frame is stored in its
 * new shape. The sink's methods change its blocking flags and records under FLock, and FChanged
 * wakes those that wait for the flags.
 */
#include "tests/support/windows/TestFilters.h"

#include <dvdmedia.h>

#include <algorithm>
#include <cstring>

namespace framclip::test {
namespace {

GUID Subtype(FormatCode format) {
    const GUID rgb[] = {GUID_NULL,          MEDIASUBTYPE_RGB8,  MEDIASUBTYPE_RGB555, MEDIASUBTYPE_RGB565,
                        MEDIASUBTYPE_RGB24, MEDIASUBTYPE_RGB32, MEDIASUBTYPE_ARGB32};
    // The enum's value is the index, so the table must keep the order of FormatCode.
    if (!IsYUVFormat(format))
        return rgb[static_cast<int>(format)];
    // FourCC subtypes differ in Data1 alone, which holds the four characters: YUY2 gives
    // 0x32595559, the first character in the lowest byte.
    GUID fourCC = MEDIASUBTYPE_YUY2;
    std::memcpy(&fourCC.Data1, Describe(format).Name.data(), 4);
    return fourCC;
}

// The system's allocator, but for the type that it puts on a sample, and the number of buffers it grants.
class SwitchingAllocator : public Implements<TBCUnknown, IMemAllocator> {
public:
    // Keeps a reference to the sink's slot, so the pin must outlive the allocator.
    SwitchingAllocator(Locked<std::optional<MediaType>>& nextType, long mostBuffers)
        : FNextType(nextType), FMostBuffers(mostBuffers) {
        CreateInProcess(CLSID_MemoryAllocator, FSystem);
    }

    STDMETHODIMP SetProperties(ALLOCATOR_PROPERTIES* asked, ALLOCATOR_PROPERTIES* granted) override {
        // Room for a wider pitch.
        ALLOCATOR_PROPERTIES roomy = *asked;
        // A request for 1000 bytes becomes 1250, and `granted` tells the caller of the larger
        // size.
        roomy.cbBuffer += roomy.cbBuffer / 4;
        roomy.cBuffers = std::min(roomy.cBuffers, FMostBuffers);
        return FSystem->SetProperties(&roomy, granted);
    }
    STDMETHODIMP GetProperties(ALLOCATOR_PROPERTIES* properties) override {
        return FSystem->GetProperties(properties);
    }
    STDMETHODIMP Commit() override { return FSystem->Commit(); }
    STDMETHODIMP Decommit() override { return FSystem->Decommit(); }
    STDMETHODIMP ReleaseBuffer(IMediaSample* sample) override { return FSystem->ReleaseBuffer(sample); }
    STDMETHODIMP GetBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop,
                           DWORD flags) override {
        const HRESULT result = FSystem->GetBuffer(sample, start, stop, flags);
        if (SUCCEEDED(result)) {
            // Taking the type empties the slot, so one SwitchTo marks one sample. A failed
            // GetBuffer leaves the type waiting for the next.
            auto type = FNextType.Exchange({});
            (*sample)->SetMediaType(type ? &*type : nullptr);
        }
        return result;
    }

private:
    Locked<std::optional<MediaType>>& FNextType;
    const long FMostBuffers;
    ComPtr<IMemAllocator> FSystem;
};

}  // namespace

MediaType VideoType(const FrameLayout& layout, std::optional<Size> aspect, const Palette& colors) {
    const bool indexed = layout.Format == FormatCode::RGB8;
    MediaType type;
    type.majortype = MEDIATYPE_Video;
    type.subtype = Subtype(layout.Format);
    type.formattype = aspect ? FORMAT_VideoInfo2 : FORMAT_VideoInfo;
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = layout.ImageSize();
    type.AllocateFormat((aspect ? sizeof(VIDEOINFOHEADER2) : sizeof(VIDEOINFOHEADER)) +
                        (indexed ? sizeof colors : 0));

    // Both headers begin with the same fields up to AvgTimePerFrame, so one pointer serves either;
    // the aspect ratio exists in the longer one alone. Times are in units of 100 ns: 400,000 is 40
    // ms, or 25 frames a second.
    auto* const info = reinterpret_cast<VIDEOINFOHEADER2*>(type.pbFormat);
    info->AvgTimePerFrame = 400'000;
    if (aspect) {
        info->dwPictAspectRatioX = aspect->Width;
        info->dwPictAspectRatioY = aspect->Height;
    }
    // The bitmap header lies at a different offset in each, so formattype and the format block
    // must be set before it is looked up.
    BITMAPINFOHEADER* const header = GetBitmapInfoHeader(type);
    header->biSize = sizeof *header;
    header->biWidth = layout.Width;
    // A negative height marks top-down RGB: 480 lines become -480. YUV keeps a positive height,
    // and LayoutOf reads it as top-down whatever the sign.
    header->biHeight = layout.TopDown && !IsYUVFormat(layout.Format) ? -layout.Height : layout.Height;
    header->biPlanes = 1;
    header->biBitCount = Describe(layout.Format).BitCount;
    header->biCompression = IsYUVFormat(layout.Format) ? type.subtype.Data1 : BI_RGB;
    header->biSizeImage = layout.ImageSize();
    if (indexed)
        std::memcpy(header + 1, &colors, sizeof colors);
    return type;
}

MediaType WithPicture(MediaType type, const Rect& picture) {
    // The two rectangles open both kinds of header, so this works with either.
    auto* const info = reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat);
    info->rcSource = info->rcTarget = {picture.Left, picture.Top, picture.Right, picture.Bottom};
    return type;
}

FrameLayout LayoutOf(const AM_MEDIA_TYPE& type) {
    // The subtype must belong to one of AllFormats, since the entry found is read at once.
    const FormatCode format = *std::ranges::find(AllFormats, type.subtype, Subtype);
    const BITMAPINFOHEADER* header = GetBitmapInfoHeader(type);
    return {format, header->biWidth, std::abs(header->biHeight), header->biHeight < 0 || IsYUVFormat(format)};
}

// ---- Source

HRESULT SourcePin::DecideBufferSize(IMemAllocator& allocator, ALLOCATOR_PROPERTIES& properties) {
    properties.cBuffers = 1;
    // The default is 8,355,840 bytes: four bytes for each of 1920 by 1088 pixels, 1088 being 1080
    // rounded up to a multiple of 16.
    properties.cbBuffer = BufferSize ? BufferSize : 4 * 1920 * 1088;
    ALLOCATOR_PROPERTIES granted;
    return allocator.SetProperties(&properties, &granted);
}

HRESULT SourcePin::Push(const TestFrame& frame, const std::function<void(IMediaSample&)>& adjust) {
    ComPtr<IMediaSample> sample;
    if (const HRESULT result = GetDeliveryBuffer(sample, nullptr, nullptr, 0); FAILED(result))
        return result;
    BYTE* data;
    sample->GetPointer(&data);
    const std::size_t size = std::min<std::size_t>(frame.Bytes().size(), sample->GetSize());
    std::memcpy(data, frame.Bytes().data(), size);
    sample->SetActualDataLength(size);
    sample->SetSyncPoint(TRUE);
    // Cleared before `adjust` runs, so that a type which it attaches stays.
    sample->SetMediaType(nullptr);
    if (adjust)
        adjust(*sample.Get());

    // The sample is still held after delivery, so its bytes can be compared with the frame's.
    // `adjust` must therefore leave the picture alone.
    const HRESULT result = Deliver(*sample.Get());
    EXPECT_EQ(std::memcmp(data, frame.Bytes().data(), size), 0) << "The filter wrote to its input";
    return result;
}

HRESULT SourcePin::Push(const TestFrame& frame, MediaType type) {
    SetMediaType(type);
    return Push(frame, [&](IMediaSample& sample) { sample.SetMediaType(&type); });
}

HRESULT SourcePin::Reconnect(const AM_MEDIA_TYPE& type) {
    // The peer is asked first, and the pin keeps its old type unless the answer is exactly S_OK.
    // The pin must be connected.
    const HRESULT result = Peer()->ReceiveConnection(this, &type);
    if (result == S_OK)
        SetMediaType(type);
    return result;
}

STDMETHODIMP SourcePin::Notify(IBaseFilter*, Quality quality) {
    ReportedLateness = quality.Late;
    return S_OK;
}

// ---- Sink

STDMETHODIMP SinkPin::GetAllocator(IMemAllocator** allocator) {
    *allocator = new SwitchingAllocator(FNextType, BuffersGranted);
    return S_OK;
}

STDMETHODIMP SinkPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) {
    if (!BuffersAsked)
        return E_NOTIMPL;
    properties->cBuffers = *BuffersAsked;
    return S_OK;
}

STDMETHODIMP SinkPin::Receive(IMediaSample* sample) {
    std::unique_lock lock(FLock);
    // Tells WaitUntilBlocked that a sample is here. The wait gives up the lock, so a flush or Stop
    // can get in to end it.
    FBlocked = FBlocks;
    FChanged.notify_all();
    FChanged.wait(lock, [&] { return !FBlocks || CheckStreaming() != S_OK; });
    FBlocked = false;
    FChanged.notify_all();
    if (const HRESULT streaming = CheckStreaming(); streaming != S_OK)
        return streaming;

    if (const auto carried = CarriedType(*sample))
        SetMediaType(*carried);
    const MediaType type = CurrentMediaType();
    // Runs with FLock held, so `Inspect` must not call Block or anything else that takes the lock.
    if (Inspect) {
        Inspect(*sample, type);
        return S_OK;
    }

    TestFrame& frame = Frames.emplace_back(LayoutOf(type));
    BYTE* data;
    sample->GetPointer(&data);
    EXPECT_EQ(sample->GetActualDataLength(), std::ssize(frame.Bytes()));
    std::memcpy(frame.Bytes().data(), data, frame.Bytes().size());
    if (frame.Layout().Format == FormatCode::RGB8)
        std::memcpy(&frame.Colors, GetBitmapInfoHeader(type) + 1, sizeof frame.Colors);
    return S_OK;
}

// Takes FLock itself, so callers must not hold it yet; BeginFlush records before it locks.
void SinkPin::Record(const std::string& call) {
    std::scoped_lock lock(FLock);
    Calls += call + ' ';
}

// As a renderer's does, it returns only when a blocked Receive has.
STDMETHODIMP SinkPin::BeginFlush() {
    Record("BeginFlush");
    std::unique_lock lock(FLock);
    // Done under the lock, so that Receive cannot miss the change between testing its condition
    // and going to sleep.
    TBCBaseInputPin::BeginFlush();
    FChanged.notify_all();
    FChanged.wait(lock, [&] { return !FBlocked; });
    // The flush uses up the Block: later samples pass until the next one.
    FBlocks = false;
    return S_OK;
}

STDMETHODIMP SinkPin::EndFlush() {
    Record("EndFlush");
    return TBCBaseInputPin::EndFlush();
}

STDMETHODIMP SinkPin::EndOfStream() {
    Record("EndOfStream");
    return S_OK;
}

STDMETHODIMP SinkPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
    Record(testing::PrintToString(std::tuple(start, stop, rate)));
    return S_OK;
}

void SinkPin::Inactive() {
    TBCBaseInputPin::Inactive();
    std::scoped_lock lock(FLock);
    // Wakes a blocked Receive even if CheckStreaming still answers S_OK; that answer then decides
    // whether the sample is taken. Unlike BeginFlush, this does not wait for Receive to leave.
    FBlocks = false;
    FChanged.notify_all();
}

void SinkPin::Block() {
    std::scoped_lock lock(FLock);
    FBlocks = true;
}

void SinkPin::WaitUntilBlocked() {
    std::unique_lock lock(FLock);
    // Has no time limit. The push must come from another thread, as it does not return while
    // Receive blocks.
    FChanged.wait(lock, [&] { return FBlocked; });
}

}  // namespace framclip::test
