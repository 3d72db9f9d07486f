#include "filter/SubtitleControl.h"

#include "filter/IFramclipper.h"
#include "filter/core/SubtitlePlacement.h"
#include "platform/dshow/FilterList.h"

namespace framclip {
namespace {

// The last of these classes that is listed after this filter. A graph lists downstream first (while it is
// being built, the newest first), and whatever draws downstream sees a picture that is cropped already.
IBaseFilter* FindUpstream(std::span<const ListedFilter> filters, std::span<const CLSID> classes) {
    IBaseFilter* found = nullptr;
    bool selfSeen = false;
    for (const ListedFilter& listed : filters) {
        selfSeen |= listed.ClassId == CLSID_Framclipper;
        if (selfSeen && listed.IsOneOf(classes))
            found = listed.Filter.Get();
    }
    return found;
}

void ControlFFDShowSubtitles(IffDecoder& decoder, std::span<const FFDShowPut> puts) {
    for (const auto [parameter, value] : puts) {
        if (decoder.PutParameter(static_cast<std::uint32_t>(parameter), value) != S_OK)
            return;
    }
}

// One direction at a time, the other as the filter has it.
void ControlVobSubSubtitles(IVobSubPlacement& vobSub, const VobSubPlacement& placement) {
    constexpr BOOL Override = -1;
    BOOL overrides = FALSE;
    int x = 0, y = 0;
    if (placement.Y && vobSub.GetPlacement(&overrides, &x, &y) == S_OK &&
        vobSub.PutPlacement(Override, x, *placement.Y) != S_OK)
        return;
    if (placement.X && vobSub.GetPlacement(&overrides, &x, &y) == S_OK)
        vobSub.PutPlacement(Override, *placement.X, y);
}

}  // namespace

void SubtitleControl::Find(IFilterGraph* graph) {
    const auto filters = FiltersIn(graph);
    FFound.Exchange({Query<IffDecoder>(FindUpstream(filters, FFDShowClasses)),
                     Query<IVobSubPlacement>(FindUpstream(filters, VobSubClasses))});
}

void SubtitleControl::Steer(const CropGeometry& geometry, const FramclipperSettings& settings) {
    const Found found = FFound.Get();
    if (settings.ControlFFDShow && found.FFDShow.Get())
        ControlFFDShowSubtitles(*found.FFDShow.Get(), PlaceFFDShowSubtitles(geometry, settings));
    if (settings.ControlVobSub && found.VobSub.Get())
        ControlVobSubSubtitles(*found.VobSub.Get(), PlaceVobSubSubtitles(geometry, settings));
}

}  // namespace framclip
