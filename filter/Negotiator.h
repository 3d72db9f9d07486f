#pragma once

#include <limits>

#include "filter/FilterState.h"
#include "filter/Screen.h"

namespace framclip {

// Decides which types the pins accept and offer, and records those that come into force.
class Negotiator {
public:
    explicit Negotiator(SharedState& state);

    // With exact matching on, accepting a format raises the bar for the rest of the negotiation.
    HRESULT CheckInputType(const AM_MEDIA_TYPE& type);
    // `connected` says that both pins are.
    HRESULT CheckTransform(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output, bool connected);
    // Whether frames can go from one type to the other at all. A type that changes in mid-stream has to
    // pass only this.
    static HRESULT CheckCompatible(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output);
    // Starts the negotiation of one side afresh.
    void BreakConnect(PIN_DIRECTION direction);

    // Each format on offer comes with VIDEOINFOHEADER2, then with VIDEOINFOHEADER.
    HRESULT EnumerateOutputType(const AM_MEDIA_TYPE& input, int position, MediaType& type);

    // What the settings and the monitor make of this input now. Changes nothing.
    std::optional<CropGeometry> PlanGeometry(const AM_MEDIA_TYPE& input);

    void RecordInputType(const AM_MEDIA_TYPE& type);
    void RecordOutputType(const AM_MEDIA_TYPE& type, const CropGeometry& geometry);
    // A connection that was put back without the whole check raises the exact-match bar as that would have.
    void RaiseOutputBar(const AM_MEDIA_TYPE& type);
    // After a sample has brought either. A pair that is not compatible stops the frames: false.
    bool RecordCarriedTypes(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output);
    // Makes the geometry fit the input if that needs no other output type; else returns false.
    bool FollowInputSilently(const AM_MEDIA_TYPE& input);

private:
    static constexpr int NoneAccepted = std::numeric_limits<int>::max();

    SharedState& FState;
    const Size FLogPixels = ScreenDotsPerInch();
    // The best places in the order lists that have been accepted so far. Guarded by the settings lock.
    int FBestInputFormatIndex = NoneAccepted;
    int FBestOutputFormatIndex = NoneAccepted;
};

}  // namespace framclip
