#pragma once

#include "KATRO/peaks/Trace.h"

namespace dv::katro {

/// A point of a signal and the baseline's level there.
struct Anchor {
    int Point = 0;
    double Level = 0;
};

/// The samples from `First` to `Last`.
struct Stretch {
    int First = 0;
    int Last = 0;
};

/// A straight baseline under one peak, or under several that drops divide.
struct Baseline {
    Anchor Start;
    Anchor End;
    /// Ascending, from `Start` to `End`.
    std::vector<int> Drops;
    /// Small peaks on the tail of a peak of this line, each under its own tangent from the valley to its end; both
    /// ends lie on samples and on the curve, and within the one peak. Ascending. The peak keeps the area below.
    std::vector<Baseline> Riders;
    /// Riders that a full table left out: the peak still keeps only the area below their tangents.
    std::vector<Baseline> LeftOut;
    /// Where the signal dips below the line inside a group: what lies below the line there belongs to no peak.
    /// Ascending, and apart from each other.
    std::vector<Stretch> Dips;

    double Slope() const { return End.Point > Start.Point ? (End.Level - Start.Level) / (End.Point - Start.Point) : 0; }
    double LevelAt(int point) const { return Start.Level + Slope() * (point - Start.Point); }
    Anchor At(int point) const { return {point, LevelAt(point)}; }

    int PeakCount() const { return static_cast<int>(Drops.size()) + 1; }
    /// Where peak `n`, from 0, begins; with `PeakCount()`, where the last one ends.
    int Border(int n) const { return n == 0 ? Start.Point : n == PeakCount() ? End.Point : Drops[n - 1]; }
    std::int16_t BorderKind(int n) const
    {
        return n == 0 ? KatroBaselineStart : n == PeakCount() ? KatroBaselineEnd : KatroDrop;
    }

    /// Between the signal and the line, in raw x points. The two outer samples count half, so that neighbours add up.
    /// The riders within, listed or left out, and the dips are left out.
    double Area(Signal signal, int first, int last) const;
    /// The events of a table: a line gives its start and its end, and one at each drop; a rider the common line's end
    /// at its valley, its tangent's start and end, and the common line's start behind it.
    static constexpr int LineEvents = 2;
    static constexpr int RiderEvents = 4;
    /// The peaks and events that the line gives in a table.
    int PeakEntries() const { return PeakCount() + static_cast<int>(Riders.size()); }
    int EventEntries() const
    {
        return LineEvents + static_cast<int>(Drops.size()) + RiderEvents * static_cast<int>(Riders.size());
    }
    /// The part from `first` to `last`, with the riders that lie wholly within it.
    Baseline Part(int first, int last) const;
    /// The riders that start from `first` to `last`, and the dips that reach into that stretch: a long line holds many,
    /// and a peak only looks at its own.
    std::span<const Baseline> RidersStartingIn(int first, int last) const;
    std::span<const Stretch> DipsIn(int first, int last) const;
    /// The same line with every point moved by `offset`.
    Baseline Moved(int offset) const;
    /// Where the signal stands highest above the line; the middle of a flat top.
    int Apex(Signal signal, int first, int last) const;
};

} // namespace dv::katro
