// Who hears of the range markers' moves: the plot engine tells one registered observer (the manual-fit
// window while it is loaded) each time it draws a marker at a new channel above 0.
#pragma once

#include <cstdint>

namespace store {

class RangeMarkerObserver {
public:
    virtual ~RangeMarkerObserver() = default;
    // Marker K (0 start, 1 end) of a graph window was drawn at channel Ch (always above 0).
    virtual void RangeMarkerMoved(int16_t K, int16_t Ch) = 0;
};

// Registers observer in place of any other; nullptr registers none.
void ObserveRangeMarkers(RangeMarkerObserver* observer);
// Ends the registration of observer; another observer's registration stays.
void StopObservingRangeMarkers(const RangeMarkerObserver* observer);
// The plot engine's report after drawing marker K at Ch: passed on only for a channel above 0, so redrawing
// (-1) and switching the markers off (0) leave the observer unchanged.
void ReportRangeMarker(int16_t K, int16_t Ch);

} // namespace store
