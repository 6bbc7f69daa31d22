#pragma once

#include "acquisition/PointSource.h"
#include "formats/Result.h"

namespace dv {
struct Configuration;
}

namespace dv::acquisition {

struct UserPoint {
    /// Always finite: after a failure, what was computed before the failing step.
    float Value = 0;
    std::optional<Failure> Error;
};

/// The point of channel 18: its sources joined from left to right, then the correction a + bX + cX² + d/X. It is 0
/// while a source is not among the `present` channels. With the pressure as the first source it is just that.
UserPoint GetUserDefinedData(const Configuration& config, const Pass& pass, formats::ChannelSet present,
                             float pressure);

} // namespace dv::acquisition
