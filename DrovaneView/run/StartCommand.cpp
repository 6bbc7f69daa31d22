#include "run/StartCommand.h"

#include "common/Commands.h"
#include "devices/OperationProgress.h"
#include "method/MethodFile.h"
#include "results/RunSnapshot.h"
#include "security/Protocol.h"

namespace dv::run {
namespace {

constexpr int SampleIdLength = 50;

} // namespace

StartCommand::StartCommand(results::RunSnapshot& snapshot, LoadedRun& loaded, RunState& runState,
                           const Configuration& config, const RunEpoch& epoch, RunControl& control, RunLoader& loader,
                           RunResult& result, StartPrompts& prompts, const devices::OperationProgress& progress,
                           security::Protocol& protocol, Commands& commands, Operator& user, const RunSignals& tell)
    : snapshot(snapshot), loaded(loaded), runState(runState), config(config), epoch(epoch), control(control),
      loader(loader), result(result), prompts(prompts), progress(progress), protocol(protocol), commands(commands),
      user(user)
{
    for (const auto overtaken : {&RunSignals::Reset, &RunSignals::Started, &RunSignals::Stopped})
        connect(&tell, overtaken, this, &StartCommand::GiveUp);
}

void StartCommand::Click()
{
    if (progress.OperationInProgress())
        return user.Beep();
    if (runState.HoldActive)
        return control.ContinueControlFile("Manual setting");
    if (runState.RunActive || underWay)
        return;
    underWay = true;
    commands.SetPressed(Command::StartTimeControl, true);
    ConfirmChecklist();
}

void StartCommand::ConfirmChecklist()
{
    // Of the method that will run: the file may have been edited, and a sequence begins at its first entry again.
    const Result<method::StoredMethod> stored = method::ReadMethodFile(loader.FirstPath(), {});
    if (!stored)
        return Start(std::nullopt);
    const std::vector<formats::ChecklistItem> items = stored->Method.Checklist;
    if (items.empty())
        return IdentifySample();

    prompts.ShowChecklist(items, epoch.Guard([this, items](const std::optional<QStringList>& entries) {
        if (!entries)
            return GiveUp();
        result.OpenProtocol();
        runState.ChecklistConfirmed = true;
        for (int index = 0; index < std::ssize(items); ++index)
            protocol.AddToProtocol("Checklist \"" + ToQString(items[index].Requirement) + "\" -> " +
                                   (items[index].IsCheckBox() ? "Ok" : entries->value(index)));
        IdentifySample();
    }));
}

void StartCommand::IdentifySample()
{
    if (!config.ManualSampleIdEnabled)
        return Start(std::nullopt);
    prompts.AskSampleId(epoch.Guard([this](const std::optional<Sample>& sample) {
        if (!sample)
            return GiveUp();
        protocol.AddToProtocol("Start Sample: " + TrimNul(sample->Id).leftJustified(SampleIdLength, ' ', true),
                               security::ProtocolScope::DailyLogOnly);
        Start(sample);
    }));
}

void StartCommand::Start(const std::optional<Sample>& sample)
{
    const QString path = loader.FirstPath();
    loader.ReadControlFile(path, epoch.Guard([this, path, sample](std::optional<method::Method> method) {
        if (!method)
            return GiveUp();
        underWay = false;
        const bool sameFile = ResolvePath(path) == loaded.RunFilePath;
        loaded.SequenceIndex = 1;
        loader.TakeOver(path, *std::move(method), sameFile ? RunLoader::Load::SameMethod : RunLoader::Load::NewMethod);
        if (sample) {
            snapshot.Method.Header.SampleInfo = TrimNul(sample->Id).toStdString();
            snapshot.SampleInformation = TrimNul(sample->Information);
        }
        control.ResetControlFile(AfterReset::Start);
    }));
}

void StartCommand::GiveUp()
{
    if (!std::exchange(underWay, false))
        return;
    runState.ChecklistConfirmed = false;
    if (!runState.RunActive)
        commands.SetPressed(Command::StartTimeControl, false);
    prompts.Dismiss();
}

} // namespace dv::run
