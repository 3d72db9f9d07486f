#pragma once

#include "filter/Companions.h"
#include "filter/core/CropGeometry.h"
#include "platform/dshow/CritSec.h"

namespace framclip {

// Keeps the companions' subtitles inside the cropped picture. Finding them is apart from steering them,
// for the streaming thread steers and must not ask the graph. Whatever a companion answers is no failure.
class SubtitleControl {
public:
    // Holds on to those that can be steered, until the next call or Forget.
    void Find(IFilterGraph* graph);
    void Forget() { FFound.Exchange({}); }

    // From any thread, without the settings lock.
    void Steer(const CropGeometry& geometry, const FramclipperSettings& settings);

private:
    struct Found {
        ComPtr<IffDecoder> FFDShow;
        ComPtr<IVobSubPlacement> VobSub;
    };

    Locked<Found> FFound;
};

}  // namespace framclip
