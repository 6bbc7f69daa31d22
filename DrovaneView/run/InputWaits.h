#pragma once

#include "run/DispenserLink.h"
#include "run/Neighbours.h"

namespace dv::run {

/// Whether a digital input, a game-port button or a virtual switch is on, or a heat zone ready.
bool IsOn(const devices::SwitchStates& switches, method::Signal signal);

/// The "Wait for Input Signal" lines that hold the run.
class InputWaits {
public:
    InputWaits(const devices::SwitchStates& switches, const DispenserLink& dispensers, const Configuration& config,
               const Settings& settings, security::Protocol& protocol)
        : switches(switches), dispensers(dispensers), config(config), settings(settings), protocol(protocol)
    {}

    /// Writes the protocol line. A wait for the peak cut is not ended by one that finished before it.
    void Add(const method::WaitLine& wait);
    /// Removes the waits that are satisfied. When that leaves none, it gives the reason to continue with.
    std::optional<QString> RemoveSatisfied();
    void Clear() { waits.clear(); }
    bool IsEmpty() const { return waits.empty(); }

    void SetPeakCutFinished(bool finished) { peakCutFinished = finished; }

private:
    struct InputWait {
        method::WaitLine Line;
        /// The input of a wait for a pulse has been on.
        bool Seen = false;
    };

    bool IsSatisfied(InputWait& wait);
    QString WaitingText(const method::WaitLine& wait) const;
    QString NameOf(method::Signal input) const;

    const devices::SwitchStates& switches;
    const DispenserLink& dispensers;
    const Configuration& config;
    const Settings& settings;
    security::Protocol& protocol;
    std::vector<InputWait> waits;
    bool peakCutFinished = false;
};

} // namespace dv::run
