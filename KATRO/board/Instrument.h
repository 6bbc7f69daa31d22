#pragma once

#include "KATRO/board/Detector.h"
#include "KATRO/board/Heaters.h"
#include "KATRO/board/Sampler.h"
#include "KATRO/board/SimulatedBoard.h"
#include "KATRO/board/Switches.h"

#include <memory>

namespace dv::katro {

/// The board and everything that drives it. It knows no threads: whoever uses it takes turns and calls `Tick`.
class Instrument {
public:
    /// Takes the settings of the folder.
    explicit Instrument(const formats::Path& folder);

    std::string VersionText() const;
    /// The first call, and the first after `EndSampling`, switches heaters and outputs off.
    void BeginSampling();
    void EndSampling();
    void SetAnalogOutput(int output, int value);

    /// Whether `Tick` is to be called by the clock.
    bool NeedsClock() const { return Board->Firmware() && !Settings.Stepped; }
    void Tick();

    /// Null unless the board is the simulated one.
    SimulatedBoard* Simulation() { return dynamic_cast<SimulatedBoard*>(Board.get()); }

    const katro::Settings Settings;
    const std::unique_ptr<katro::Board> Board;
    katro::Sampler Sampler{*Board, Settings};
    katro::Heaters Heaters{*Board, Settings};
    katro::Switches Switches{*Board};
    katro::Detector Detector{*Board, Settings.Detector};
    PhysicalValues Latest{};

private:
    bool sampling = false;
};

} // namespace dv::katro
