#include "method/LineBuilder.h"
#include "method/Units.h"

namespace dv::method {
namespace {

/// Which of its function's devices a line sets; nothing where any number of lines can stand together.
std::optional<int> DeviceSetBy(const TimeTableLine& line)
{
    constexpr int TheOnlyOne = 0;
    using enum TimeTableFunction;
    switch (line.Function) {
    case CompositionMajorPump:
    case CompositionMinorPump:
    case FlowrateMajorPump:
    case FlowrateMinorPump:
    case UvWavelength:
    case UvWavelength2:
    case UvRange: return TheOnlyOne;
    case AnalogOutput: return ParametersOf<AnalogOutputLine>(line).Output;
    case DigitalOutput: return ParametersOf<DigitalOutputLine>(line).Output;
    case Temperature: return ParametersOf<TemperatureLine>(line).Zone;
    case VirtualSwitch: return ParametersOf<VirtualSwitchLine>(line).Switch;
    case ValvePosition: return ParametersOf<ValveLine>(line).Valve;
    default: return std::nullopt;
    }
}

Message StartedTwiceMessage(const std::vector<int>& channels)
{
    QStringList numbers;
    for (const int channel : channels)
        numbers << QString::number(channel);
    return {(channels.size() == 1 ? "Channel " : "Channels ") + numbers.join(", ") +
                " already started in this Time Table. Channels can not be started twice!",
            Severity::Warning, ExeName() + "Error"};
}

/// How a new start line fits the method's other ones. `Field` is set for a refusal.
LineOutcome CompareStarts(const Method& method, const StartChromatogramLine& start, int replaced)
{
    ChannelSet started;
    bool otherSliceWidth = false;
    for (int index = 0; index < std::ssize(method.Lines); ++index) {
        if (index == replaced || method.Lines[index].Function != TimeTableFunction::StartChromatogram)
            continue;
        const auto other = ParametersOf<StartChromatogramLine>(method.Lines[index]);
        started = started | other.Channels;
        otherSliceWidth |= other.SliceWidth != start.SliceWidth;
    }
    if (const ChannelSet twice = started & start.Channels; !twice.IsEmpty())
        return {.Field = DraftField::Channels, .Notice = StartedTwiceMessage(twice.Channels())};
    if (!otherSliceWidth)
        return {};
    return {.Notice = Message{"Warning: There are already channels started with a different slice width. Please make "
                              "sure chromatograms with different slice widths do not overlap. Otherwise your data "
                              "will be corrupted.",
                              Severity::Warning}};
}

} // namespace

LineOutcome SetFunctionLine(Method& method, const LineDraft& draft, LineEdit edit, int selected,
                            const Configuration& config, const TemperatureLimits& maxTemperatures)
{
    const LineBuilder builder(draft, method.Header, config, maxTemperatures);
    const bool inserts = edit == LineEdit::Insert;
    const auto& refusal = builder.Refusal();
    if (refusal && refusal->Field == DraftField::Position)
        return *refusal;
    if (inserts && std::ssize(method.Lines) >= formats::MaxLines)
        return {.Notice = ErrorMessage("Time Table is full !")};
    if (!inserts && (selected < 0 || selected >= std::ssize(method.Lines)))
        return {};
    if (refusal)
        return *refusal;

    const TimeTableLine& line = builder.Line();
    LineOutcome outcome;
    if (line.Function == TimeTableFunction::StartChromatogram)
        outcome = CompareStarts(method, ParametersOf<StartChromatogramLine>(line), inserts ? NoLine : selected);
    if (outcome.Field != DraftField::None)
        return outcome;

    if (inserts)
        selected = AddLine(method.Lines, line);
    else
        method.Lines[selected] = line;
    outcome.Line = SortTimeTable(method.Lines, selected);
    return outcome;
}

int CheckStartDataChannel(const Method& method, int channel, const QString& typedPosition)
{
    // The entry shows a loaded line's position rounded, so positions are compared as they are shown.
    const auto shown = [&method](float position) {
        return GetUnitCaption(position, method.Header, UnitCaptionStyle::UnitValue);
    };
    const QString typed = shown(StoredPosition(ParseNumber(typedPosition), method.Header));
    const auto found = std::ranges::find_if(method.Lines, [&](const TimeTableLine& line) {
        return line.Function == TimeTableFunction::StartChromatogram &&
               ParametersOf<StartChromatogramLine>(line).Channels.Contains(channel) && shown(line.Position) != typed;
    });
    return found == method.Lines.end() ? NoLine : static_cast<int>(found - method.Lines.begin());
}

int AddLine(std::vector<TimeTableLine>& lines, const TimeTableLine& line)
{
    const std::optional<int> device = DeviceSetBy(line);
    const auto rival = std::ranges::find_if(lines, [&](const TimeTableLine& other) {
        return device && other.Position == line.Position && other.Function == line.Function &&
               DeviceSetBy(other) == device;
    });
    const auto index = static_cast<int>(rival - lines.begin());
    if (rival == lines.end())
        lines.push_back(line);
    else
        *rival = line;
    return index;
}

} // namespace dv::method
