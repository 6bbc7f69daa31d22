#pragma once

#include <span>
#include <vector>

namespace dv::method {

enum class SignalKind {
    /// A stored code that stands for nothing.
    Unknown,
    Channel,
    /// Of the major pump system.
    Pressure,
    /// The actual flow of the minor pump system.
    MinorPumpFlow,
    DigitalInput,
    GamePort,
    /// The zone has reached its temperature.
    HeatZone,
    VirtualSwitch,
    DispenserReady,
    /// Of a dispenser.
    ResidualVolume,
    PeakCutFinished
};

/// Something that a line waits for, watches or logs.
struct Signal {
    SignalKind Kind = SignalKind::Unknown;
    /// The channel, input, zone, switch or dispenser, from 1; always within its table when it comes from a list.
    int Number = 1;

    bool operator==(const Signal&) const = default;
};

/// One of the lists that the editor offers. Lines store a place in it, so its order is part of the file format.
class SignalList {
public:
    struct Range {
        SignalKind Kind;
        int Count;
    };

    constexpr explicit SignalList(std::span<const Range> ranges) : ranges(ranges) {}

    std::vector<Signal> All() const;
    /// Counted from 0.
    Signal At(int index) const;
    /// -1 for a signal that the list does not have.
    int IndexOf(Signal signal) const;

private:
    std::span<const Range> ranges;
};

/// 12 inputs, 2 game ports, 10 zones, 10 switches, 4 dispensers, the peak cut.
extern const SignalList WaitSignals;
/// 18 channels, the pressure, 12 inputs, 4 game ports, 10 switches.
extern const SignalList ThresholdSources;
/// 18 channels, 8 inputs, the pressure, the minor pump's flow, 4 residual volumes.
extern const SignalList LogItems;

} // namespace dv::method
