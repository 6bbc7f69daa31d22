#pragma once

#include "acquisition/DataSystem.h"
#include "integration/ResultIntegrator.h"
#include "method/MethodFile.h"
#include "results/ResultReader.h"
#include "results/ResultStorage.h"
#include "results/ResultWriter.h"
#include "run/RunEngine.h"
#include "run/SequenceFiles.h"
#include "support/DeviceRig.h"

#include <QDir>

namespace dv::test {

class FakeDispensers final : public run::DispenserLink {
public:
    std::vector<method::DispenserLine> Lines;
    int Stops = 0;
    Numbered<bool, MaxDispensers> Ready{};
    Numbered<int, MaxDispensers> Volumes{};

    void Execute(const method::DispenserLine& line) override { Lines.push_back(line); }
    void StopDispensers() override { ++Stops; }
    bool IsReady(int dispenser) const override { return Ready.at(dispenser); }
    int RemainingVolume(int dispenser) const override { return Volumes.at(dispenser); }
};

/// Keeps each question until the test answers it, or hands it on to real windows.
class ScriptedPrompts final : public run::StartPrompts {
public:
    run::StartPrompts* Windows = nullptr;
    std::vector<formats::ChecklistItem> Items;
    /// Set while the question is open; call it to answer.
    std::function<void(std::optional<QStringList>)> Checklist;
    std::function<void(std::optional<run::Sample>)> SampleId;

    void ShowChecklist(const std::vector<formats::ChecklistItem>& items,
                       std::function<void(std::optional<QStringList>)> then) override
    {
        if (Windows)
            return Windows->ShowChecklist(items, then);
        Items = items;
        Checklist = then;
    }

    void AskSampleId(std::function<void(std::optional<run::Sample>)> then) override
    {
        if (Windows)
            return Windows->AskSampleId(then);
        SampleId = then;
    }

    void Dismiss() override
    {
        if (Windows)
            Windows->Dismiss();
        Checklist = {};
        SampleId = {};
    }

    void AnswerChecklist(const std::optional<QStringList>& entries) { std::exchange(Checklist, {})(entries); }
    void AnswerSampleId(const std::optional<run::Sample>& sample) { std::exchange(SampleId, {})(sample); }
};

/// A method in minutes whose results are named "<control file>_0001" and so on.
inline method::Method MethodOf(std::vector<method::TimeTableLine> lines)
{
    method::Method made{.Lines = std::move(lines)};
    made.Header.TimeUnit = formats::TimeUnit::Minutes;
    made.Header.VolumeUnit = formats::VolumeUnit::Millilitres;
    made.Header.ResultFileNaming = {.PartCount = 1, .AutoIncrement = true};
    made.Header.ResultFileNaming.Parts[1] = static_cast<std::int16_t>(method::ResultNamePart::TimeControlFile);
    return made;
}

/// Run control with everything below it, on fake instruments. `Advance` serves all timers.
///
///     LoadAndStart(MethodOf({MakeLine(1, TimeTableFunction::StopAll)}));
///     Advance(61s);
///     EXPECT_FALSE(runState.RunActive);
struct RunRig : DeviceRig {
    RunRig()
    {
        data.StartAcquisition(settings, folder);
        devices.limiter.TakeConfiguration();
        Every(Milliseconds(100), [this] { data.Recorder.GetData(); });
        Every(run::RunLoop::Interval, [this] { engine.loop.Tick(); });
        Every(run::DelayedActions::Interval, [this] { engine.delayed.Tick(); });
        Every(run::InputMonitor::Interval, [this] { engine.inputs.Tick(); });
        Every(run::WarningSound::Interval, [this] { engine.warning.Tick(); });
        // The limiter's share of the solvent monitor's tick.
        Every(std::chrono::seconds(1), [this] {
            const dv::devices::PumpSystemState& pump = devices.pumps.State(dv::devices::Pump::Major);
            devices.limiter.ApplyLimiter(pump.Running ? pump.Flow / 60 : 0, pump.Running ? 1 : 0);
        });
        // Its first answer gets the status poll going.
        devices.ring.QueueCommand(dv::devices::BraxtelDeviceNo::MajorPump, "ASK", dv::devices::MessageType::Status);
    }

    /// Into the folder "Data"; returns the full path.
    QString Save(const QString& name, const method::Method& method) const
    {
        const QString path = Write("Data/" + name, {});
        EXPECT_TRUE(method::WriteMethodFile(path, method));
        return path;
    }

    QString SaveSequence(const QString& name, const QStringList& titles) const
    {
        run::Sequence entries;
        for (const QString& title : titles)
            entries.push_back({.Title = title.toStdString()});
        const QString path = Write("Data/" + name, {});
        EXPECT_TRUE(run::WriteSequenceFile(path, entries));
        return path;
    }

    /// With the toolbar's button, and waits until the pump has said that it has its program.
    void Load(const QString& path)
    {
        commands.Click(Command::LoadTimeControl);
        user.Pick(path);
        Settle();
        Advance(std::chrono::seconds(2));
    }

    /// Clicks Start. When a run comes of it, it returns as the run clock is about to leave 0.
    void Start()
    {
        commands.Click(Command::StartTimeControl);
        while (devices.progress.OperationInProgress())
            Advance(dv::devices::TickInterval);
    }

    /// Saves it as "Method.tcf", loads it and starts it.
    void LoadAndStart(const method::Method& method)
    {
        Load(Save("Method.tcf", method));
        Start();
    }

    /// The names of the result files in "Data", sorted.
    QStringList Results() const { return QDir(folder.File("Data")).entryList({"*.rfp"}); }

    formats::ResultFile ReadResult(const QString& name) const
    {
        Result<formats::ResultFile> file = results::ReadResultFile(folder.File("Data/" + name));
        EXPECT_TRUE(file) << name.toStdString();
        return file ? *std::move(file) : formats::ResultFile();
    }

    results::RunSnapshot snapshot;
    results::ResultWriter writer{settings, config, administration, protocol, user, errors};
    results::ResultReader reader{user, errors};
    integration::ResultIntegrator integrator{settings, config, board, errors};
    acquisition::DataSystem data{snapshot,   runState, config,   board, writer, reader,
                                 integrator, clock,    displays, user,  errors};
    FakeDispensers dispensers;
    ScriptedPrompts prompts;
    /// Its joystick is the file "Joystick" in the program folder.
    run::RunEngine engine{{snapshot, runState, config,         settings, folder,
                           clock,    user,     errors,         commands, deviceStates,
                           displays, board,    administration, protocol, devices,
                           writer,   data,     dispensers,     prompts,  folder.File("Joystick")}};
};

} // namespace dv::test
