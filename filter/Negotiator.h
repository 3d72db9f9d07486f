#pragma once

#include <limits>

#include "filter/FilterState.h"
#include "filter/Screen.h"

namespace framclip {

// Decides which types the pins accept and offer, and records those that come into force.
class Negotiator {
public:
    explicit Negotiator(SharedState& state);

    // Both serve questions as well as connections, so they judge against the bar of exact matching and
    // move nothing: only a connection that is made raises it. `connected` says that both pins are.
    HRESULT CheckInputType(const AM_MEDIA_TYPE& type);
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
    // A connection has been made with this type: with exact matching on, later types of that side must
    // stand as high in the order until it breaks. A connection that is put back raises the bar too.
    void InputConnected(const AM_MEDIA_TYPE& input);
    void OutputConnected(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output);
    // After a sample has brought either. A pair that is not compatible stops the frames: false.
    bool RecordCarriedTypes(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output);
    // Makes the geometry fit the input if that needs no other output type; else returns false.
    bool FollowInputSilently(const AM_MEDIA_TYPE& input);

private:
    static constexpr int NoneAccepted = std::numeric_limits<int>::max();

    SharedState& FState;
    const Size FLogPixels = ScreenDotsPerInch();
    // The best places in the order lists that the connections of each side have had since it last broke.
    // Guarded by the settings lock.
    int FBestInputFormatIndex = NoneAccepted;
    int FBestOutputFormatIndex = NoneAccepted;
};

}  // namespace framclip
