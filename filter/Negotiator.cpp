/*
 * Judges the media types proposed for either pin, offers output types, and keeps what was agreed
 * in the shared state. A check weighs a format by the settings' order and, under exact matching,
 * against a bar for that side, which a connection raises and BreakConnect resets. PlanGeometry
 * turns an input type into a crop, from which output types are built. It locks the state itself,
 * so the methods here call it before they take the lock. The bars are read and moved under that
 * same lock.
 */
#include "filter/Negotiator.h"

#include <algorithm>

#include "filter/VideoTypes.h"

namespace framclip {
namespace {

// What the settings ask of the format on one side.
struct Preference {
    FormatCode Only;  // None leaves it to the order.
    // Refers into the settings that it was made from, so a Preference may not outlive them or the
    // lock that guards them.
    const FormatOrderList& Order;
    bool ExactMatch;
    bool NegativeHeight;

    // Whether exact matching holds this side to the best place that a connection has had.
    bool HasBar() const { return ExactMatch && Only == FormatCode::None; }
};

// "Same as input" means nothing on this side, so None stands in for it and the order decides.
Preference InputPreference(const FramclipperSettings& settings) {
    return {PreferredFormat(settings.PreferredInput, FormatCode::None), settings.InputOrder,
            settings.ExactMatchInput, settings.NegativeInputHeight};
}

Preference OutputPreference(const FramclipperSettings& settings, const AM_MEDIA_TYPE& input) {
    return {PreferredFormat(settings.PreferredOutput, SubtypeToFormatCode(input.subtype)),
            settings.OutputOrder, settings.ExactMatchOutput, settings.NegativeOutputHeight};
}

// Among the formats that the order enables; none when it is not there.
std::optional<int> PlaceInOrder(FormatCode format, const FormatOrderList& order) {
    // Places count enabled formats alone, from 0 for the best: with the second of four formats
    // disabled, the third has place 1.
    const std::vector<FormatCode> enabled = ApplyFormatOrder(order);
    const auto found = std::ranges::find(enabled, format);
    return found == enabled.end() ? std::nullopt : std::optional<int>(found - enabled.begin());
}

// Judges against `bestIndex` without moving it.
bool CompareWithPreferred(const FrameLayout& frame, const Preference& preference, int bestIndex) {
    // Comes before the test by name: top-down RGB is refused without the setting even if it is the
    // very format asked for.
    if (frame.TopDown && !IsYUVFormat(frame.Format) && !preference.NegativeHeight)
        return false;
    // A format asked for by name passes even where the order disables it, and no bar applies.
    if (preference.Only != FormatCode::None)
        return frame.Format == preference.Only;
    const auto place = PlaceInOrder(frame.Format, preference.Order);
    // With the bar at 2, places 0 to 2 pass and 3 is refused.
    return place && !(preference.HasBar() && *place > bestIndex);
}

// A connection made with `format` raises the bar to its place.
void RaiseBar(FormatCode format, const Preference& preference, int& bestIndex) {
    // From a bar of 3, a connection at place 1 moves it to 1. A later one at place 2, which a
    // change of type can bring about without this comparison, leaves it at 1.
    const auto place = preference.HasBar() ? PlaceInOrder(format, preference.Order) : std::nullopt;
    if (place)
        bestIndex = std::min(bestIndex, *place);
}

HRESULT Verdict(bool accepted) {
    return accepted ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

}  // namespace

Negotiator::Negotiator(SharedState& state) : FState(state) {
    const auto shared = FState.Lock();
    shared->InputMediaType.majortype = shared->OutputMediaType.majortype = MEDIATYPE_Video;
}

HRESULT Negotiator::CheckInputType(const AM_MEDIA_TYPE& type) {
    const bool workable = PlanGeometry(type).has_value();
    const auto state = FState.Lock();
    const FramclipperSettings& settings = state->Settings;
    const Preference preference = InputPreference(settings);
    // Noted before the verdict, so a refused type updates the preferred type too.
    state->InputMediaType.formattype = GUID_NULL;
    state->InputMediaType.subtype = SubtypeOf(preference.Only);

    // Only the resize to the screen minds the fields.
    if (!workable || (IsInterlaced(type) && !settings.AllowInterlacedVideo && settings.ResizeToScreen))
        return VFW_E_TYPE_NOT_ACCEPTED;
    // A workable type has a geometry, and PlanGeometry gives none for a type that ReadInputFormat
    // cannot read, so the result needs no test here.
    return Verdict(CompareWithPreferred(ReadInputFormat(type)->Layout, preference, FBestInputFormatIndex));
}

// Looks at the pair alone, without settings, order or bars, so it also serves while a change of
// type is under way.
HRESULT Negotiator::CheckCompatible(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output) {
    for (const AM_MEDIA_TYPE* type : {&input, &output}) {
        if (FormatBlock(*type).empty() || (IsVideoInfo(type->formattype) && !GetBitmapInfoHeader(*type)))
            return E_INVALIDARG;
    }
    // For such an input, the first of the two headers that EnumerateOutputType offers per format
    // fails here and the second can pass.
    if (input.formattype == FORMAT_VideoInfo && output.formattype != FORMAT_VideoInfo)
        return VFW_E_TYPE_NOT_ACCEPTED;
    return Verdict(ReadInputFormat(input) && ReadOutputFormat(output));
}

HRESULT Negotiator::CheckTransform(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output, bool connected) {
    if (const HRESULT result = CheckCompatible(input, output); FAILED(result))
        return result;
    // CheckCompatible has succeeded, so the output format is there to be read.
    const VideoFormat format = *ReadOutputFormat(output);

    const auto state = FState.Lock();
    const Preference preference = OutputPreference(state->Settings, input);
    state->OutputMediaType.subtype = SubtypeOf(preference.Only);

    // A filter from a saved graph takes no type that puts the picture into a larger frame; it keeps no size.
    if (state->LoadedFromStream && connected && format.Picture.Extent() != format.Layout.Extent())
        return VFW_E_TYPE_NOT_ACCEPTED;
    return Verdict(CompareWithPreferred(format.Layout, preference, FBestOutputFormatIndex));
}

// Only the side that parts starts over. Otherwise exact matching would hold its next connection to
// the best place of the last one.
void Negotiator::BreakConnect(PIN_DIRECTION direction) {
    const auto state = FState.Lock();
    (direction == PINDIR_INPUT ? FBestInputFormatIndex : FBestOutputFormatIndex) = NoneAccepted;
}

HRESULT Negotiator::EnumerateOutputType(const AM_MEDIA_TYPE& input, int position, MediaType& type) {
    const FramclipperSettings settings = FState.Lock()->Settings;
    // A format that is asked for by name is offered even if the order disables it.
    const FormatCode only = PreferredFormat(settings.PreferredOutput, SubtypeToFormatCode(input.subtype));
    const auto formats =
        only != FormatCode::None ? std::vector{only} : ApplyFormatOrder(settings.OutputOrder);
    const auto geometry = PlanGeometry(input);
    // Each format takes two positions: with three formats, 0 and 1 are the first with either
    // header, 5 is the third with FORMAT_VideoInfo, and 6 ends the list. An input without a
    // geometry ends it at once.
    if (!geometry || position / 2 >= std::ssize(formats))
        return VFW_S_NO_MORE_ITEMS;
    type = BuildOutputType(input, geometry->Output, formats[position / 2],
                           position % 2 ? FORMAT_VideoInfo : FORMAT_VideoInfo2);
    return S_OK;
}

// The answer holds for the moment: the same input may give another crop once the settings or the
// focused monitor change. What is in force is therefore kept in the state.
std::optional<CropGeometry> Negotiator::PlanGeometry(const AM_MEDIA_TYPE& input) {
    const auto format = ReadInputFormat(input);
    if (!format)
        return std::nullopt;
    const Display display{FocusedMonitorSize(), FLogPixels};
    const auto state = FState.Lock();
    return ComputeGeometry(format->Shape(), state->Settings, display, state->DVDSource);
}

void Negotiator::RecordInputType(const AM_MEDIA_TYPE& type) {
    const auto state = FState.Lock();
    // A type that cannot be read empties the recorded input instead of leaving the former one.
    state->Input = ReadInputFormat(type);
    state->SettingsApplied = false;
}

// Format and geometry change under one lock, so no other thread sees the new format with the old
// crop.
void Negotiator::RecordOutputType(const AM_MEDIA_TYPE& type, const CropGeometry& geometry) {
    const auto state = FState.Lock();
    state->Output = ReadOutputFormat(type);
    state->Geometry = geometry;
    state->SettingsApplied = false;
}

// Moves the bar and records nothing. With the output connected, the filter calls it only once the
// output has followed.
void Negotiator::InputConnected(const AM_MEDIA_TYPE& input) {
    const auto format = ReadInputFormat(input);
    const auto state = FState.Lock();
    if (format)
        RaiseBar(format->Layout.Format, InputPreference(state->Settings), FBestInputFormatIndex);
}

// The input type serves to resolve "same as input".
void Negotiator::OutputConnected(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output) {
    const auto format = ReadOutputFormat(output);
    const auto state = FState.Lock();
    if (format)
        RaiseBar(format->Layout.Format, OutputPreference(state->Settings, input), FBestOutputFormatIndex);
}

bool Negotiator::RecordCarriedTypes(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output) {
    // A pair that does not go together counts as having no input: the recorded input is emptied,
    // and the answer is false.
    const auto inputFormat =
        SUCCEEDED(CheckCompatible(input, output)) ? ReadInputFormat(input) : std::nullopt;
    const auto outputFormat = ReadOutputFormat(output);
    const auto state = FState.Lock();
    // Some decoders put their type on every sample, which is no reason to set the pipeline up again.
    if (inputFormat != state->Input || outputFormat != state->Output) {
        state->Input = inputFormat;
        state->Output = outputFormat;
        state->SettingsApplied = false;
    }
    return inputFormat && outputFormat;
}

// True means that the output can stay as it is; on false the caller has to give it a new type.
bool Negotiator::FollowInputSilently(const AM_MEDIA_TYPE& input) {
    const auto planned = PlanGeometry(input);
    const auto state = FState.Lock();
    if (state->CanStream() || !state->Input)
        return true;
    // Only the output's part is compared. If the old and new input both give the same output, a
    // different cut from the source is taken over below without touching the connection.
    if (!planned || !state->Geometry || planned->Output != state->Geometry->Output)
        return false;
    state->Geometry = planned;
    state->SettingsApplied = false;
    return true;
}

}  // namespace framclip
