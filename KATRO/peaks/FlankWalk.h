#pragma once

#include "KATRO/peaks/Baseline.h"

namespace dv::katro {

/// The way down one flank of a peak, from its foot to where it has become baseline.
struct FlankWalk {
    /// A flank has run out where a step of the walk comes down less than this share of the peak's height.
    static constexpr double FlankDescent = 0.02;
    /// A tail flattens at least this much from step to step.
    static constexpr double TailDecay = 0.9;
    /// Two levels of the walk that differ by less than so many deviations of their difference differ by noise alone.
    static constexpr double StepScatter = 3;

    int Apex = 0;
    int Foot = 0;
    /// It goes no further than this point, which lies before the foot for a front and behind it for a tail.
    int Limit = 0;
    int HalfWidth = 1;
    double Height = 0;
    /// The deviation of one sample.
    double Noise = 0;

    struct Outcome {
        Anchor End;
        /// The length of the last step.
        int Step = 1;
        /// The signal was still on the flank at the limit.
        bool CutShort = false;
        /// It came to rest off the flank, where the peak had flattened out, and not where the signal turned up again.
        bool Settled = false;
        /// Where it first came off the flank; the end if it never did.
        Anchor OffFlank;
        /// It ended where the signal, off the flank, stopped flattening and did not settle soon: what falls on beyond
        /// is the baseline's own shape, a hump or a slope, and no tail of this peak.
        bool StoppedFlattening = false;
    };

    /// Steps outwards as long as the signal keeps coming down against a baseline of this slope.
    Outcome Run(Signal signal, double slope) const;
};

} // namespace dv::katro
