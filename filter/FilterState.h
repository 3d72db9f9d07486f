// What the application's threads and the streaming thread share.
#pragma once

#include <atomic>
#include <optional>

#include "filter/core/CropGeometry.h"
#include "platform/dshow/CritSec.h"
#include "platform/dshow/MediaType.h"

namespace framclip {

// Plain values only. The streaming thread copies what it needs at the start of a frame and owns the
// converters, so no change made here can pull anything from under a frame.
struct FilterState {
    FramclipperSettings Settings;
    bool SettingsApplied = false;  // Cleared by every change that the pipeline must be told of.
    bool LoadedFromStream = false;
    bool DVDSource = false;

    // The preferred types: no more than a major type and a subtype, unless a saved graph was loaded.
    MediaType InputMediaType;
    MediaType OutputMediaType;

    // The recorded types, absent while there is none that can be worked with.
    std::optional<VideoFormat> Input;
    std::optional<VideoFormat> Output;
    // What downstream has agreed to. It lags behind the input when downstream declines a new size.
    std::optional<CropGeometry> Geometry;

    bool CanStream() const { return Input && Output && Geometry && Geometry->Source == Input->Shape(); }
};

// Its lock is the settings lock.
class SharedState : public Locked<FilterState> {
public:
    // A setter calls this while the filter runs, and goes on at once.
    void WaitForFrameBoundary() { FSettingsChangedEvent = true; }
    // Called after every frame: leaves the processor to a setter that came during it.
    void EndFrame() {
        if (FSettingsChangedEvent.exchange(false))
            SleepMilliseconds(1);
    }

private:
    std::atomic<bool> FSettingsChangedEvent = false;
};

}  // namespace framclip
