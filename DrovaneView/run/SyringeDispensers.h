#pragma once

#include "manualcontrol/Dispensers.h"
#include "run/DispenserLink.h"

namespace dv::run {

/// The real dispensers, as a run sees them.
class SyringeDispensers final : public DispenserLink {
public:
    explicit SyringeDispensers(manualcontrol::Dispensers& dispensers) : dispensers(dispensers) {}

    void Execute(const method::DispenserLine& line) override
    {
        dispensers.SetDispenser({line.Dispenser, static_cast<manualcontrol::DispenserAction>(line.Operation),
                                 line.Volume, line.SourcePort, line.SourceStrokeTime, line.DestinationPort,
                                 line.DestinationStrokeTime, line.Delay});
    }
    void StopDispensers() override { dispensers.StopAllDispensers(); }
    bool IsReady(int dispenser) const override { return dispensers.IsIdle(dispenser); }
    int RemainingVolume(int dispenser) const override { return dispensers.State(dispenser).RemainingVolume; }

private:
    manualcontrol::Dispensers& dispensers;
};

} // namespace dv::run
