#include "common/Paths.h"
#include "common/ui/Look.h"
#include "run/SequenceFiles.h"
#include "support/Laboratory.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <benchmark/benchmark.h>

#include <fstream>
#include <future>
#include <thread>

namespace dv::test {
namespace {

using namespace method;
using namespace std::chrono_literals;
using Function = TimeTableFunction;
using Stopwatch = std::chrono::steady_clock;

constexpr int SliceWidth = 100;
constexpr double MsPerMinute = 60'000;

TimeTableLine RecordEveryChannel()
{
    return MakeLine(0, Function::StartChromatogram, StartChromatogramLine{ChannelSet::All(), SliceWidth});
}

/// "VmRSS:" is the resident memory, and "VmHWM:" its peak.
double Megabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != key) {
    }
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes * 1024 / 1e6;
}

void OpenEveryWindow(ProgramRig& rig)
{
    using enum Command;
    for (const Command window : {Chromatogram, PeakDetection, Visualisation, Dispenser, SolventSupply, EventBox,
                                 TTVisualisation, DebugWin, TimeTableEditor, SequenceEditor, Setup, Administration}) {
        if (!rig.Ground().commands.IsPressed(window))
            rig.Press(window);
    }
    rig.Windows().workspace.Window().resize(1600, 800);
}

/// Notes when the pump behind it gets a "STOP".
struct StopListener final : FakeInstrument {
    explicit StopListener(FakeInstrument& pump) : Pump(pump) {}

    void Write(const QByteArray& bytes) override
    {
        if (bytes.contains("STOP") && !Heard)
            Heard = Stopwatch::now();
        Pump.Write(bytes);
    }
    QByteArray Read() override { return Pump.Read(); }

    FakeInstrument& Pump;
    std::optional<Stopwatch::time_point> Heard;
};

/// From another thread, so that the command also arrives while the program is busy. It gives the time of sending.
std::future<Stopwatch::time_point> SendStop(quint16 port, Milliseconds delay)
{
    return std::async(std::launch::async, [=] {
        QTcpSocket control;
        control.connectToHost(QHostAddress::LocalHost, port);
        control.waitForConnected();
        std::this_thread::sleep_for(delay);
        const Stopwatch::time_point sent = Stopwatch::now();
        control.write("#STOP!");
        control.waitForBytesWritten();
        return sent;
    });
}

void RunUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer patience(60s);
    while (!done()) {
        if (patience.hasExpired())
            throw std::runtime_error("the program does not get on");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

/// Runs on the real clock and the library's own thread. The lines and the stops fall on every phase of the beat.
void RealTimeWithEveryWindowOpen(benchmark::State& state)
{
    constexpr int ValveLines = 40;
    constexpr double LineSpacingMs = 137;
    std::vector lines{RecordEveryChannel()};
    for (int line = 1; line <= ValveLines; ++line)
        lines.push_back(MakeLine(static_cast<float>(line * LineSpacingMs / MsPerMinute), Function::ValvePosition,
                                 ValveLine{1, 1 + line % 2}));
    lines.push_back(MakeLine(10, Function::StopAll));

    const SystemClock clock;
    Laboratory lab;
    StopListener pump(lab.majorPump);
    lab.Link(1, lab.pumpLink.emplace(pump));
    lab.SaveMethod("Data/Busy.tcf", lines);
    lab.Launch(clock, lab.user);
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.callOnTimeout([&] { lab.program->Tick(); });
    beat.start(mainwindow::Timers::Beat);
    RunUntil([&] { return !lab.program->ProgramStarting(); });
    mainwindow::Instrument& instrument = lab.Instrument();
    instrument.engine.load.LoadRecentFile(lab.folder.File("Data/Busy.tcf"));
    OpenEveryWindow(lab);

    double latestLine = 0, slowestStop = 0;
    QObject::connect(&instrument.engine.tell, &run::RunSignals::LineExecuted, &beat, [&](int line) {
        if (const float due = instrument.snapshot.Method.Lines.at(line - 1).Position; due > 0)
            latestLine = std::max(latestLine, (instrument.data.Link.UpdateRunClock() - due) * MsPerMinute);
    });
    Milliseconds stopAfter = 6s;
    for (auto _ : state) {
        RunUntil([&] { return lab.Ground().commands.IsEnabled(Command::StartTimeControl); });
        lab.Press(Command::StartTimeControl);
        RunUntil([&] { return !instrument.data.Recorder.RunningChannels().IsEmpty(); });
        if (instrument.data.Recorder.RunningChannels().Channels().size() != MaxChannels)
            return state.SkipWithError("not every channel records");
        pump.Heard.reset();
        auto sent = SendStop(instrument.externalControl.Port(), stopAfter += 113ms);
        RunUntil([&] { return pump.Heard && instrument.devices.ring.IsEmpty(); });
        if (!pump.Heard)
            return state.SkipWithError("the pump never heard the stop");
        slowestStop =
            std::max(slowestStop, std::chrono::duration<double, std::milli>(*pump.Heard - sent.get()).count());
    }
    state.counters["latest_line_ms"] = latestLine;
    state.counters["slowest_stop_ms"] = slowestStop;
    lab.program.reset();
}
BENCHMARK(RealTimeWithEveryWindowOpen)->Iterations(10)->Unit(benchmark::kSecond);

/// On the test clock, with a board whose every channel counts its own points.
struct LongWork : Laboratory {
    LongWork()
    {
        UseFakeInstrument();
        Set("WinsockPorts", "Port1", "");
        Configure([](Configuration& config) { config.SerialDevices[1].Port = 1; });
        for (int channel = 1; channel < UserChannelNumber; ++channel)
            fakeBoard->Signal[channel] = [](double seconds) { return std::round(seconds * 1000 / SliceWidth); };
    }

    void Start(const QString& path)
    {
        Launch();
        Load(path);
        OpenEveryWindow(*this);
        Press(Command::StartTimeControl);
        BeatsBetweenEvents = std::numeric_limits<int>::max();
    }

    /// The windows are painted at its end. What the fakes have noted is not the program's memory.
    void Work(Milliseconds span)
    {
        Advance(span);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fakeBoard->Calls.clear();
        majorPump.Commands.clear();
        majorPump.Received.clear();
        hardware.Wires[1].Sent.clear();
    }
};

void RunOfTwentyFourHours(benchmark::State& state)
{
    constexpr Milliseconds Day = 24h;
    // The first second of a chromatogram is levelled.
    constexpr std::size_t FlatStart = 12;
    LongWork lab;
    lab.SaveMethod("Data/Day.tcf", {RecordEveryChannel(), MakeLine(Day / 1min, Function::StopAll)});
    for (auto _ : state) {
        lab.Start("Data/Day.tcf");
        for (Milliseconds done{}; done <= Day; done += 10min)
            lab.Work(10min);
    }
    state.counters["peak_MB"] = Megabytes("VmHWM:");

    const formats::ResultFile result = lab.ReadResult("Data/Day_0001.rfp");
    std::int64_t lost = 0;
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        const formats::ResultSegment* segment = result.FindSegment(channel);
        const std::span<const float> samples = segment ? segment->Samples : std::span<const float>();
        // The user channel is computed from the points before, so it is one behind.
        const std::int64_t due = Day.count() / SliceWidth - (channel == UserChannelNumber);
        lost += std::max<std::int64_t>(due - std::ssize(samples), 0);
        for (std::size_t index = FlatStart; channel != UserChannelNumber && index < samples.size(); ++index)
            lost += samples[index] - samples[index - 1] != 1;
    }
    state.counters["lost_points"] = static_cast<double>(lost);
}
BENCHMARK(RunOfTwentyFourHours)->Iterations(1)->Unit(benchmark::kSecond);

/// The growth is counted from the tenth run, by which fonts, icons and pictures are in their caches.
void SequenceOfAHundredRuns(benchmark::State& state)
{
    constexpr int Runs = 100, WarmUp = 10;
    LongWork lab;
    lab.SaveMethod("Data/One.tcf", {RecordEveryChannel(), MakeLine(1, Function::StopAll)});
    if (!run::WriteSequenceFile(lab.folder.File("Data/All.tcs"), run::Sequence(Runs, {.Title = "One.tcf"})))
        return state.SkipWithError("the sequence was not written");
    const auto stored = [&lab] { return lab.FilesIn("Data", "One_*.rfp").size(); };
    const auto memoryAfter = [&](int runs) {
        while (stored() < runs && lab.Ground().runState.RunActive)
            lab.Work(20s);
        return Megabytes("VmRSS:");
    };
    for (auto _ : state) {
        lab.Start("Data/All.tcs");
        const double warm = memoryAfter(WarmUp);
        state.counters["growth_MB"] = memoryAfter(Runs) - warm;
    }
    state.counters["lost_runs"] = static_cast<double>(Runs - stored());
}
BENCHMARK(SequenceOfAHundredRuns)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace dv::test

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    // The program takes its name from its executable, and the copied program folder has its files under the standard
    // name: as this executable it would find no settings, leave demo mode and wait for instruments.
    QApplication::setApplicationName(dv::StandardExeName);
    dv::ApplyLook();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
