#pragma once

#include "method/LineSlots.h"

/// What a line's `Parameter` and `Text` mean, one record for each function that has any. No other code indexes them:
///
///     const auto valve = ParametersOf<ValveLine>(line);
///     lines.push_back(MakeLine(2.5f, TimeTableFunction::ValvePosition, ValveLine{.Valve = 1, .Position = 2}));
///
/// Device numbers are the ones the operator sees, from 1. They come from a file: check them, and the enums, before
/// using one as an index.
namespace dv::method {

enum class OutputState { Off, On, Pulse };
enum class DispenserOperation { Aspirate, Dispense, Dose, Initialize };
enum class CollectorOperation { Home, Step, Position };

/// "Composition Major Pump" and "Composition Minor Pump".
struct CompositionLine {
    /// Solvents A to D in per cent.
    std::array<float, SolventCount> Shares{};

    static void Slots(auto& self, auto slot)
    {
        for (int solvent = 0; solvent < SolventCount; ++solvent)
            slot(solvent + 1, self.Shares[solvent]);
    }
};

/// "Flowrate Major Pump" and "Flowrate Minor Pump".
struct FlowLine {
    /// The major pump's flow when the operator enters it at the start of the run.
    static constexpr float Flash = -20000;

    /// ml/min.
    float Flow = 0;

    bool IsFlash() const { return Flow == Flash; }
    static void Slots(auto& self, auto slot) { slot(1, self.Flow); }
};

struct StartChromatogramLine {
    ChannelSet Channels;
    /// Milliseconds, as programmed.
    float SliceWidth = 0;

    /// What is recorded with: the slice width rounded down to whole 100 ms.
    int Interval() const { return RoundToWhole<std::int16_t>(std::floor(SliceWidth / 100)) * 100; }
    static void Slots(auto& self, auto slot)
    {
        slot(1, self.Channels);
        slot(2, self.SliceWidth);
    }
};

struct StopChromatogramLine {
    /// Not looked at when `AllChannels` is set.
    ChannelSet Channels;
    bool AllChannels = false;

    ChannelSet Stopped() const { return AllChannels ? ChannelSet::All() : Channels; }
    static void Slots(auto& self, auto slot)
    {
        slot(1, self.Channels);
        slot(2, self.AllChannels);
    }
};

struct AnalogOutputLine {
    int Output = 1;
    float Millivolts = 0;

    static void Slots(auto& self, auto slot)
    {
        slot.FromZero(1, self.Output);
        slot(2, self.Millivolts);
    }
};

struct RestartLine {
    /// 0 is an endless loop.
    int Restarts = 0;

    static void Slots(auto& self, auto slot) { slot(1, self.Restarts); }
};

struct DigitalOutputLine {
    int Output = 1;
    OutputState State = OutputState::Off;

    static void Slots(auto& self, auto slot)
    {
        slot(1, self.Output);
        slot(2, self.State);
    }
};

struct WaitLine {
    Signal Input;
    /// For a heat zone `On` is ready; dispensers and the peak cut have no state.
    OutputState State = OutputState::Off;

    static void Slots(auto& self, auto slot)
    {
        slot.InList(1, WaitSignals, 0, self.Input);
        slot(2, self.State);
    }
};

struct DispenserLine {
    static constexpr float DelayFactor = 60;

    int Dispenser = 1;
    DispenserOperation Operation = DispenserOperation::Aspirate;
    /// µl.
    float Volume = 0;
    int SourcePort = 1;
    /// Speeds are kept as the seconds that a full stroke of the syringe takes.
    float SourceStrokeTime = 0;
    int DestinationPort = 1;
    float DestinationStrokeTime = 0;
    /// `DelayFactor` times what was typed.
    float Delay = 0;

    /// In µl/min; 0 when it cannot be worked out.
    static float Speed(float strokeTime, float syringeVolume)
    {
        return strokeTime > 0 && syringeVolume > 0 ? 60 * syringeVolume / strokeTime : 0;
    }
    static void Slots(auto& self, auto slot)
    {
        slot.FromZero(1, self.Dispenser);
        slot(2, self.Operation);
        slot(3, self.Volume);
        slot.FromZero(4, self.SourcePort);
        slot(5, self.SourceStrokeTime);
        slot.FromZero(6, self.DestinationPort);
        slot(7, self.DestinationStrokeTime);
        slot(8, self.Delay);
    }
};

struct TemperatureLine {
    float Celsius = 0;
    int Zone = 1;

    static void Slots(auto& self, auto slot)
    {
        slot(1, self.Celsius);
        slot.FromZero(2, self.Zone);
    }
};

struct VirtualSwitchLine {
    int Switch = 1;
    /// Anything but `Off` switches on.
    OutputState State = OutputState::Off;

    static void Slots(auto& self, auto slot)
    {
        slot(1, self.Switch);
        slot(2, self.State);
    }
};

/// "Display Information".
struct InformationLine {
    QString Text;

    static void Slots(auto& self, auto slot) { slot.Text(self.Text); }
};

struct ValveLine {
    /// As `Valve`: resets them all.
    static constexpr int AllValves = 0;
    /// As `Position`.
    static constexpr int Synchronize = 0, NextPosition = -1;

    int Valve = 1;
    int Position = 1;

    static void Slots(auto& self, auto slot)
    {
        slot(1, self.Valve);
        slot(2, self.Position);
    }
};

/// "UV Wavelength" (nm) and "UV Range".
struct DetectorLine {
    float Value = 0;

    static void Slots(auto& self, auto slot) { slot(1, self.Value); }
};

struct LogDataLine {
    Signal Item;

    static void Slots(auto& self, auto slot) { slot.InList(1, LogItems, 1, self.Item); }
};

struct CollectorLine {
    CollectorOperation Operation = CollectorOperation::Home;
    int Position = 0;

    static void Slots(auto& self, auto slot)
    {
        slot(1, self.Operation);
        slot(2, self.Position);
    }
};

/// Watches its source from the line's position to `End`. The line's `OverEvents` and `UnderEvents` go with it.
struct ThresholdLine {
    float End = 0;
    Signal Source;
    /// In the source's unit; only channels and the pressure have one.
    float Level = 0;
    /// The area above the level (unit x seconds) that a channel must gather before it counts as over.
    float RequiredArea = 0;
    /// What the source was called when the line was written.
    QString SourceName;

    bool HasLevel() const { return Source.Kind == SignalKind::Channel || Source.Kind == SignalKind::Pressure; }
    static void Slots(auto& self, auto slot)
    {
        slot(1, self.End);
        slot.InList(2, ThresholdSources, 0, self.Source);
        slot(3, self.Level);
        slot(4, self.RequiredArea);
        slot.Text(self.SourceName);
    }
};

template <class Parameters>
Parameters ParametersOf(const TimeTableLine& line)
{
    Parameters parameters;
    Parameters::Slots(parameters, SlotReader(line));
    return parameters;
}

template <class Parameters>
void SetParameters(TimeTableLine& line, const Parameters& parameters)
{
    Parameters::Slots(parameters, SlotWriter(line));
}

/// Changes a threshold line's end and nothing else.
inline void SetThresholdEnd(TimeTableLine& line, float end)
{
    line.Parameter[1] = end;
}

/// Changes a threshold line's level and nothing else.
inline void SetThresholdLevel(TimeTableLine& line, float level)
{
    line.Parameter[3] = level;
}

template <class... Parameters>
TimeTableLine MakeLine(float position, TimeTableFunction function, const Parameters&... parameters)
{
    TimeTableLine line{.Position = position, .Function = function};
    (SetParameters(line, parameters), ...);
    return line;
}

} // namespace dv::method
