#pragma once

#include "common/Operator.h"
#include "method/LineParameters.h"

namespace dv {
struct Configuration;
}

namespace dv::method {

/// A line as the editor's controls hold it: texts as typed, choices as made. A function looks only at its own fields.
struct LineDraft {
    static constexpr const char* FlashWord = "FLASH";

    TimeTableFunction Function = TimeTableFunction::None;
    /// In the unit shown.
    QString Position;
    /// The one entry that most functions have: flow or "FLASH", slice width, mV, restarts, °C, information text,
    /// wavelength, range, collector position, threshold value.
    QString Value;
    std::array<QString, SolventCount> Solvents;
    ChannelSet Channels;
    bool AllChannels = false;
    /// Restart without end.
    bool Loop = false;
    /// The analog or digital output, dispenser, zone, switch or valve, from 1, or `ValveLine::AllValves`.
    int Device = 1;
    OutputState State = OutputState::Off;
    /// What is waited for, logged or watched.
    Signal Source;
    /// As `ValveLine::Position`.
    int ValvePosition = 1;
    CollectorOperation Collector = CollectorOperation::Home;

    struct DispenserFields {
        DispenserOperation Operation = DispenserOperation::Aspirate;
        int SourcePort = 1, DestinationPort = 1;
        /// µl and µl/min.
        QString Volume, SourceSpeed, DestinationSpeed, Delay;
    } Dispenser;

    struct ThresholdFields {
        QString End, AreaDelay;
        /// The source's entry in the list.
        QString SourceName;
        formats::ThresholdEventList OverEvents, UnderEvents;
    } Threshold;
};

/// What the controls show of a line.
LineDraft DraftOf(const TimeTableLine& line, const TimeTableHeader& header, const Configuration& config);

enum class DraftField {
    None,
    Position,
    Value,
    /// The box of solvent A.
    Solvents,
    Channels,
    Device,
    State,
    Source,
    /// The method's sound file or next file.
    File,
    DispenserVolume,
    SourceSpeed,
    DestinationSpeed,
    ThresholdEnd
};

struct LineOutcome {
    /// Where the line stands after sorting; `NoLine` when it was refused and the method is as it was.
    int Line = NoLine;
    /// The entry to put the focus on after a refusal.
    DraftField Field = DraftField::None;
    /// To be shown, also for a line that was written. A refusal without one is a beep.
    std::optional<Message> Notice;

    explicit operator bool() const { return Line != NoLine; }
};

enum class LineEdit { Insert, Overwrite };

/// By zone, in °C, where a limit is known.
using TemperatureLimits = Numbered<std::optional<float>, HeatZoneCount>;

/// Checks a draft and inserts it, or writes it over the line `selected`. Lines behind a flow line keep their ml in the
/// volume modes, so it is their times that change.
LineOutcome SetFunctionLine(Method& method, const LineDraft& draft, LineEdit edit, int selected,
                            const Configuration& config, const TemperatureLimits& maxTemperatures = {});

/// The line that already starts the channel somewhere else than at the typed position, or `NoLine`.
int CheckStartDataChannel(const Method& method, int channel, const QString& typedPosition);

/// Appends a line, unless one of the same position sets the same pump, valve, output, zone, switch or detector
/// setting: then it takes that one's place. Returns its index. Sort afterwards.
int AddLine(std::vector<TimeTableLine>& lines, const TimeTableLine& line);

} // namespace dv::method
