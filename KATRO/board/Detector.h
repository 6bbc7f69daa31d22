#pragma once

#include "KATRO/board/Board.h"
#include "KATRO/board/Settings.h"

namespace dv::katro {

/// The UV or LED detector, with the commands that its type and the board's firmware allow.
class Detector {
public:
    Detector(Board& board, DetectorType type) : board(board), type(type) {}

    /// False when there is no board.
    bool AutoZero();
    void SetWavelength(int nanometres);
    void SetRange(int range);
    /// Nothing unless the detector is of that type.
    std::optional<LampStatistics> Statistics(DetectorType wanted);

private:
    bool IsTunable() const;

    Board& board;
    DetectorType type;
};

} // namespace dv::katro
