#include "method/LineBuilder.h"

#include "common/Configuration.h"
#include "method/Descriptions.h"
#include "method/Units.h"

namespace dv::method {
namespace {

constexpr int LargestCount = std::numeric_limits<std::int16_t>::max();
constexpr int SliceWidthStep = 100;
constexpr int DispenserPorts = 9;
/// Seconds, for a stroke whose speed was not given.
constexpr float DefaultStrokeTime = 4;
/// Lets 33.3 + 33.3 + 33.4 be 100, which it is not in floats.
constexpr double SumTolerance = 1e-4;

float StrokeTime(float speed, float syringeVolume)
{
    return speed > 0 ? 60 * syringeVolume / speed : DefaultStrokeTime;
}

} // namespace

LineBuilder::LineBuilder(const LineDraft& draft, const TimeTableHeader& header, const Configuration& config,
                         const TemperatureLimits& maxTemperatures)
    : draft(draft), header(header), config(config), maxTemperatures(maxTemperatures)
{
    line.Function = draft.Function;
    line.Position = StoredPosition(Number(draft.Position, DraftField::Position), header);
    Require(line.Position >= 0 && std::isfinite(line.Position), DraftField::Position);
    Build();
}

void LineBuilder::Require(bool condition, DraftField field, const std::optional<Message>& notice)
{
    if (!condition && !refusal)
        refusal = {.Field = field, .Notice = notice};
}

float LineBuilder::Number(const QString& text, DraftField field)
{
    Require(!Trim(text).isEmpty(), field);
    return ParseNumber(text);
}

int LineBuilder::Count()
{
    const int count = RoundToWhole(ParseNumber(draft.Value));
    Require(InRange(count, 1, LargestCount), DraftField::Value);
    return count;
}

int LineBuilder::Device(int last)
{
    Require(InRange(draft.Device, 1, last), DraftField::Device);
    return std::clamp(draft.Device, 1, last);
}

Signal LineBuilder::Source(const SignalList& list)
{
    Require(list.IndexOf(draft.Source) >= 0, DraftField::Source);
    return draft.Source;
}

void LineBuilder::Build()
{
    const auto set = [this](const auto& parameters) { SetParameters(line, parameters); };
    using Function = TimeTableFunction;
    switch (draft.Function) {
    case Function::CompositionMajorPump:
    case Function::CompositionMinorPump: return set(Composition());
    case Function::FlowrateMajorPump: return set(Flow(Preset::MajorPump));
    case Function::FlowrateMinorPump: return set(Flow(Preset::MinorPump));
    case Function::StartChromatogram: return set(Start());
    case Function::StopChromatogram: return set(Stop());
    case Function::AcousticSignal: return Require(!header.SoundFileTitle.IsEmpty(), DraftField::File);
    case Function::AnalogOutput:
        return set(AnalogOutputLine{Device(AnalogOutputCount), Number(draft.Value, DraftField::Value)});
    case Function::RestartTimeControlFile: return set(RestartLine{draft.Loop ? 0 : Count()});
    case Function::DigitalOutput: return set(DigitalOutputLine{Device(DigitalOutputCount), draft.State});
    case Function::WaitForInputSignal: return set(Wait());
    case Function::LoadNewFile: return Require(!header.NextFileTitle.IsEmpty(), DraftField::File);
    case Function::Dispenser: return set(Dispenser());
    case Function::Temperature: return set(Temperature());
    case Function::VirtualSwitch:
        return set(VirtualSwitchLine{Device(VirtualSwitchCount),
                                     draft.State == OutputState::Off ? OutputState::Off : OutputState::On});
    case Function::DisplayInformation: return set(InformationLine{Trim(draft.Value)});
    case Function::ValvePosition: return set(Valve());
    case Function::UvWavelength:
    case Function::UvRange: return set(Detector());
    case Function::LogData: return set(LogDataLine{Source(LogItems)});
    case Function::Collector:
        return set(CollectorLine{draft.Collector, draft.Collector == CollectorOperation::Position ? Count() : 0});
    case Function::Threshold:
        line.OverEvents = draft.Threshold.OverEvents;
        line.UnderEvents = draft.Threshold.UnderEvents;
        return set(Threshold());
    case Function::StopAll:
    case Function::UvWavelength2:
    case Function::UvAutozero: return;
    default: return Require(false, DraftField::None);
    }
}

CompositionLine LineBuilder::Composition()
{
    CompositionLine composition;
    std::ranges::transform(draft.Solvents, composition.Shares.begin(), ParseNumber);
    double sum = 0;
    for (const float share : composition.Shares) {
        Require(share >= 0 && share <= 100, DraftField::Solvents);
        sum += share;
    }
    Require(std::abs(sum - 100) < SumTolerance, DraftField::Solvents);
    return composition;
}

FlowLine LineBuilder::Flow(int pumpPresets)
{
    if (Trim(draft.Value).compare(LineDraft::FlashWord, Qt::CaseInsensitive) == 0) {
        Require(pumpPresets == Preset::MajorPump, DraftField::Value);
        return {FlowLine::Flash};
    }
    const float flow = Number(draft.Value, DraftField::Value);
    Require(flow >= 0 && flow <= config.PresetValues[pumpPresets + Preset::MaxFlow()], DraftField::Value);
    return {flow};
}

StartChromatogramLine LineBuilder::Start()
{
    const int sliceWidth = Count();
    Require(sliceWidth % SliceWidthStep == 0, DraftField::Value);
    Require(!draft.Channels.IsEmpty(), DraftField::Channels);
    return {draft.Channels, static_cast<float>(sliceWidth)};
}

StopChromatogramLine LineBuilder::Stop()
{
    Require(draft.AllChannels || !draft.Channels.IsEmpty(), DraftField::Channels);
    return {draft.AllChannels ? ChannelSet() : draft.Channels, draft.AllChannels};
}

WaitLine LineBuilder::Wait()
{
    const Signal input = Source(WaitSignals);
    // The state buttons are hidden for these, so a "Pulse" left over from another input could not be taken back.
    const bool hasState = input.Kind != SignalKind::DispenserReady && input.Kind != SignalKind::PeakCutFinished;
    const bool pulse = draft.State == OutputState::Pulse;
    Require(!(pulse && hasState), DraftField::State,
            Message{"Pulse not supported", Severity::Critical, "Waitfunction Error"});
    return {input, pulse ? OutputState::Off : draft.State};
}

DispenserLine LineBuilder::Dispenser()
{
    const LineDraft::DispenserFields& fields = draft.Dispenser;
    const int dispenser = Device(MaxDispensers);
    const float volume = ParseNumber(fields.Volume);
    const float sourceSpeed = ParseNumber(fields.SourceSpeed);
    const float destinationSpeed = ParseNumber(fields.DestinationSpeed);

    const bool doses = fields.Operation == DispenserOperation::Dose;
    const bool aspirates = doses || fields.Operation == DispenserOperation::Aspirate;
    const bool dispenses = doses || fields.Operation == DispenserOperation::Dispense;
    Require(!(aspirates || dispenses) || volume >= 1, DraftField::DispenserVolume);
    Require(!aspirates || (sourceSpeed >= 1 && InRange(fields.SourcePort, 1, DispenserPorts)), DraftField::SourceSpeed);
    Require(!dispenses || (destinationSpeed >= 1 && InRange(fields.DestinationPort, 1, DispenserPorts)),
            DraftField::DestinationSpeed);

    const float syringe = SyringeVolumeOf(config, dispenser);
    return {.Dispenser = dispenser,
            .Operation = fields.Operation,
            .Volume = volume,
            .SourcePort = fields.SourcePort,
            .SourceStrokeTime = StrokeTime(RoundToWhole(volume) == 0 ? 0 : sourceSpeed, syringe),
            .DestinationPort = fields.DestinationPort,
            .DestinationStrokeTime = StrokeTime(destinationSpeed, syringe),
            .Delay = ParseNumber(fields.Delay) * DispenserLine::DelayFactor};
}

TemperatureLine LineBuilder::Temperature()
{
    const TemperatureLine temperature{Number(draft.Value, DraftField::Value), Device(HeatZoneCount)};
    if (const std::optional<float> maximum = maxTemperatures[temperature.Zone]) {
        const QString text = "Programmed temperature exceeds max. temperature of " + FormatInvariant(*maximum) + " °C";
        Require(temperature.Celsius <= *maximum, DraftField::Value,
                Message{text, Severity::Warning, ExeName() + "Error"});
    }
    return temperature;
}

ValveLine LineBuilder::Valve()
{
    Require(config.ValveCount > 0, DraftField::Device);
    if (draft.Device == ValveLine::AllValves)
        return {ValveLine::AllValves, ValveLine::NextPosition};
    const int valve = Device(std::clamp(config.ValveCount, 1, MaxValves));
    Require(InRange(draft.ValvePosition, ValveLine::NextPosition, config.ValveTable[valve].Positions),
            DraftField::Device);
    return {valve, draft.ValvePosition};
}

DetectorLine LineBuilder::Detector()
{
    const float value = Number(draft.Value, DraftField::Value);
    const bool highEnough = draft.Function == TimeTableFunction::UvWavelength ? value > 0 : value >= 0;
    Require(highEnough && value <= LargestCount, DraftField::Value);
    return {value};
}

ThresholdLine LineBuilder::Threshold()
{
    ThresholdLine threshold{.End = StoredPosition(ParseNumber(draft.Threshold.End), header),
                            .Source = Source(ThresholdSources),
                            .RequiredArea = ParseNumber(draft.Threshold.AreaDelay),
                            .SourceName = Trim(draft.Threshold.SourceName)};
    Require(threshold.End > line.Position && std::isfinite(threshold.End), DraftField::ThresholdEnd);
    threshold.Level = threshold.HasLevel() ? Number(draft.Value, DraftField::Value) : ParseNumber(draft.Value);
    return threshold;
}

} // namespace dv::method
