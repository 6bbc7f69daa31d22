#pragma once

#include "KATRO/peaks/SearchBasis.h"

#include <unordered_map>

namespace dv::katro {

/// The lowest point between two fused summits.
struct Valley {
    /// Lowest above the line of its group, or the signal's own lowest point where that would lie at a summit. It tells
    /// whether the valley is a corner of the baseline.
    Anchor Bottom;
    /// Where a drop goes down: the signal's own lowest point between the summits, as a drop laid by hand, or the bottom
    /// where the signal has none there but a shoulder.
    int Drop = 0;
    /// So far above a baseline it still counts as lying on it.
    double Tolerance = 0;
    /// The summits on either side; none at the ends of a line.
    const Summit* Left = nullptr;
    const Summit* Right = nullptr;
    /// Below the baseline on both sides of its group.
    bool Dip = false;
};

/// The valleys under a group's line: which of them are corners of the baseline, which get a drop, and which are dips.
class Valleys {
public:
    explicit Valleys(const SearchBasis& basis) : basis(basis), signal(basis.signal), noise(basis.noise) {}

    /// The valley between two neighbours, against the line of their group.
    Valley Between(const Summit& left, const Summit& right, const Baseline& line) const;
    /// Whether both flanks have run out between two neighbours, at `meeting`.
    bool LiesFlat(const Summit& left, const Summit& right, int meeting, double drift) const;
    /// Bends the line at the valleys that reach it, and puts a drop at the others.
    void Divide(const Baseline& line, Group group, std::vector<Baseline>& baselines) const;

private:
    /// The means between two neighbours that their valley is looked for in, whatever the line: a group is judged
    /// against the lines of several parts of it in turn.
    struct Floor {
        /// The apices of the two neighbours, which decide the rest.
        int LeftApex = 0;
        int RightApex = 0;
        int Width = 0;
        int First = 0;
        int Last = 0;
        /// The stride of the first, coarse search.
        int Coarse = 1;
        /// At `First`, `First + Coarse`, and so on up to `Last`.
        std::vector<double> Levels;
        /// The signal's own lowest point, found coarsely and then finely; the latter once it is asked for.
        int Own = 0;
        std::optional<Anchor> OwnBottom;
    };
    const Floor& FloorBetween(const Summit& left, const Summit& right) const;
    Floor& FloorAfter(const Summit& left) const;
    static int LowestOf(const Floor& floor, double tilt);
    std::vector<Valley> Under(const Baseline& line, Group group) const;
    int TopOf(int apex, int away) const;
    bool IsDip(const Summit& left, const Summit& right, const Baseline& line, const Anchor& bottom, int width) const;
    void MarkDips(Baseline& piece, std::span<const Valley> drops) const;
    void JoinHollows(Baseline& piece, std::vector<Valley>& drops) const;

    const SearchBasis& basis;
    Signal signal;
    double noise;
    /// By the left one of the two neighbours, as long as they stay the same: by its place among the summits of the
    /// basis, and of any other summit by its address.
    mutable std::vector<Floor> floors;
    mutable std::unordered_map<const Summit*, Floor> floorsElsewhere;
};

} // namespace dv::katro
