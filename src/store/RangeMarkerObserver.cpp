#include "store/RangeMarkerObserver.h"

namespace store {

namespace {

RangeMarkerObserver* markerObserver = nullptr;

} // namespace

void ObserveRangeMarkers(RangeMarkerObserver* observer) { markerObserver = observer; }

void StopObservingRangeMarkers(const RangeMarkerObserver* observer)
{
    if (markerObserver == observer)
        markerObserver = nullptr;
}

void ReportRangeMarker(int16_t K, int16_t Ch)
{
    if (markerObserver && Ch > 0)
        markerObserver->RangeMarkerMoved(K, Ch);
}

} // namespace store
