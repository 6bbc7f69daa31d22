#pragma once

#include "support/RunRig.h"

#include <gmock/gmock.h>

namespace dv::run {

using namespace method;
using namespace std::chrono_literals;
using Function = TimeTableFunction;
using devices::Pump;
using test::MethodOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Events = std::vector<EventAction>;

inline constexpr int FractionValve = 2, Waste = 1, Product = 2;

/// A method that first programs the major pump.
inline Method Pumping(float flow, std::vector<TimeTableLine> lines)
{
    lines.insert(lines.begin(), {MakeLine(0, Function::CompositionMajorPump, CompositionLine{{100, 0, 0, 0}}),
                                 MakeLine(0, Function::FlowrateMajorPump, FlowLine{flow})});
    return MethodOf(lines);
}

inline TimeTableLine Record(float position, ChannelSet channels = {1}, float sliceWidth = 500)
{
    return MakeLine(position, Function::StartChromatogram, StartChromatogramLine{channels, sliceWidth});
}

/// A line that only leaves `Said(text)` in the protocol.
inline TimeTableLine Say(float position, const QString& text)
{
    return MakeLine(position, Function::DisplayInformation, InformationLine{text});
}

inline QString Said(const QString& text)
{
    return "Showing Information \"" + text + "\"";
}

inline TimeTableLine WaitFor(float position, Signal input, OutputState state = OutputState::On)
{
    return MakeLine(position, Function::WaitForInputSignal, WaitLine{input, state});
}

inline TimeTableLine Watch(float position, const ThresholdLine& threshold, const Events& over, const Events& under = {})
{
    const auto stored = [](const Events& actions) {
        std::vector<ThresholdEvent> events;
        std::ranges::transform(actions, std::back_inserter(events), ToThresholdEvent);
        return events;
    };
    TimeTableLine line = MakeLine(position, Function::Threshold, threshold);
    line.OverEvents.SetEvents(stored(over));
    line.UnderEvents.SetEvents(stored(under));
    return line;
}

/// Fires when digital input 1 comes on.
inline TimeTableLine OnInput(const Events& over, const Events& under = {})
{
    return Watch(0, {.End = 100, .Source = {SignalKind::DigitalInput, 1}}, over, under);
}

inline PeakWindow WindowOf(float start, float end, const std::map<PeakSituation, Events>& lists)
{
    PeakWindow window = NewPeakWindow({});
    window.StartPosition = start;
    window.EndPosition = end;
    for (const auto& [situation, actions] : lists) {
        std::vector<SamplingEvent> events;
        std::ranges::transform(actions, std::back_inserter(events), ToSamplingEvent);
        window.EventsAt(situation).SetEvents(events);
    }
    return window;
}

inline QStringList TextsOf(const std::vector<formats::ProtocolLine>& lines)
{
    QStringList texts;
    for (const formats::ProtocolLine& line : lines)
        texts += ToQString(line.Text);
    return texts;
}

inline QStringList LabelsOf(const std::vector<formats::EventMark>& marks)
{
    QStringList labels;
    for (const formats::EventMark& mark : marks)
        labels += ToQString(mark.Label);
    return labels;
}

struct EngineFixture : test::RunRig, testing::Test {
    EngineFixture()
    {
        QObject::connect(&engine.tell, &RunSignals::ReportDue, &engine.tell,
                         [this](const QString& path, const formats::PrintoutSettings& printout) {
                             reports += FileNameOf(path) + ":" + ToQString(printout.Headline);
                         });
        QObject::connect(&engine.tell, &RunSignals::CaptionChanged, &engine.tell,
                         [this](const QString& text) { caption = text; });
    }

    static Method Reported(Method method, const char* headline)
    {
        method.Printout.Set(formats::ReportOption::AutomaticReportPrinting, true);
        method.Printout.Headline = headline;
        return method;
    }

    /// Makes a saved file one of a newer version, whose load has to be confirmed.
    void StampAsNewer(const QString& name)
    {
        const std::string stamp = formats::Encode(formats::FileVersion{ProgramVersion + 1});
        Write("Data/" + name, ReadBytes("Data/" + name).replace(0, 4, QByteArray::fromStdString(stamp)));
    }

    /// Sets a digital input, and lets the monitor and the run loop see it.
    void SetInput(int input, bool on)
    {
        devices::SetBit(board.Inputs, input, on);
        Advance(400ms);
    }

    void Press(int input)
    {
        SetInput(input, true);
        SetInput(input, false);
    }

    /// What the major pump has been told since the last call.
    QStringList Orders()
    {
        Settle();
        return majorPump.TakeOrders();
    }

    qsizetype Logged(const QString& text) const { return DailyLog().count(text); }

    /// The seconds until something has come true.
    double SecondsUntil(const std::function<bool()>& condition)
    {
        Milliseconds waited{};
        for (; !condition() && waited < 30min; waited += devices::TickInterval)
            Advance(devices::TickInterval);
        return InSeconds(waited);
    }

    double SecondsUntilSaid(const QString& text)
    {
        return SecondsUntil([&] { return deviceStates.LastDeviceText() == text; });
    }

    QStringList reports;
    QString caption;
};

} // namespace dv::run
