#pragma once

#include "method/Method.h"

namespace dv::method {

/// How minutes and ml go together in a method, from the major pump's flow lines. Keep one for many conversions.
///
/// While the major pump's flow is 0 the minor pump's flow at that line counts. When that is 0 too, minutes add no
/// volume and ml take no time; everywhere else the two directions undo each other. No result is negative or infinite.
class FlowProfile {
public:
    /// ml/min.
    static constexpr float NominalFlow = 1;

    /// `unknownFlow` serves where the method does not say: before its first flow line and behind a FLASH line. Pass
    /// the flow that the pump really has, if it is known; one that is not above 0 counts as `NominalFlow`.
    explicit FlowProfile(const Method& method, float unknownFlow = NominalFlow);

    /// The minute at which the method reaches a position; in time programming the position itself.
    float ConvertToTime(float position) const;
    /// The ml pumped up to a minute, in any programming mode.
    float ConvertToVolume(float minutes) const;
    /// The position reached at a minute; in time programming the minute itself.
    float PositionAt(float minutes) const { return inTime ? minutes : ConvertToVolume(minutes); }

private:
    struct Stretch {
        double Minutes = 0;
        double Volume = 0;
        double Flow = 0;

        double VolumeAt(double minutes) const { return Volume + (minutes - Minutes) * Flow; }
        double MinutesAt(double volume) const { return Flow > 0 ? Minutes + (volume - Volume) / Flow : Minutes; }
    };

    bool inTime;
    std::vector<Stretch> stretches;
};

inline float ConvertToTime(float position, const Method& method)
{
    return FlowProfile(method).ConvertToTime(position);
}

inline float ConvertToVolume(float minutes, const Method& method)
{
    return FlowProfile(method).ConvertToVolume(minutes);
}

} // namespace dv::method
