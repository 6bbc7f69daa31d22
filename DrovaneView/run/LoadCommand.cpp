#include "run/LoadCommand.h"

#include "acquisition/AnalysisChannels.h"
#include "common/Commands.h"
#include "common/RunState.h"
#include "common/Settings.h"
#include "devices/Pumps.h"
#include "method/MethodFile.h"
#include "results/RunSnapshot.h"
#include "run/MethodPlan.h"
#include "run/SequenceFiles.h"

namespace dv::run {
namespace {

bool IsSequenceFile(const QString& path)
{
    return HasExtension(path, ".tcs");
}

} // namespace

void LoadCommand::LoadWithDialog()
{
    if (runState.RunActive)
        return user.Beep();
    const QString methods = "Time Control File (*.tcf)", sequences = "Time Control Sequence (*.tcs)";
    const bool sequence = loaded.IsSequence();
    const FileRequest dialog{.Title = sequence ? "Load Time Control Sequence" : "Load Time Control File",
                             .Filter = sequence ? sequences + ";;" + methods : methods + ";;" + sequences,
                             .Folder = folder.DataFolderOr(config.FolderPaths[FolderOf::ControlFiles]),
                             .DefaultExtension = sequence ? "tcs" : "tcf"};
    user.ChooseFile(dialog, nullptr, [this](const QString& path) {
        if (!IsSequenceFile(path) && !HasExtension(path, ".tcf"))
            return user.Beep();
        config.FolderPaths[FolderOf::ControlFiles] = ExtractPath(path);
        ChooseResultFolder({path, Source::Dialog});
    });
}

void LoadCommand::LoadRecentFile(const QString& path)
{
    ChooseResultFolder({TrimNul(path), Source::RecentFiles});
}

void LoadCommand::LoadByInput(const QString& path)
{
    ChooseResultFolder({folder.File(TrimNul(path)), Source::Input});
}

void LoadCommand::ChooseResultFolder(Request request)
{
    if (runState.RunActive)
        return user.Beep();
    if (request.From != Source::Dialog && !IsSequenceFile(request.Path))
        return Read(request);
    request.ResultFolder = QString();
    if (!settings.DataPathSelection)
        return Read(request);

    const FileRequest dialog{.For = FileRequest::Purpose::Folder,
                             .Title = "Please select a folder for the ResultFiles !",
                             .Folder = folder.DataFolderOr(config.FolderPaths[FolderOf::Results])};
    user.ChooseFiles(dialog, nullptr, epoch.Guard([this, request](const QStringList& chosen) {
        Request answered = request;
        if (!chosen.isEmpty()) {
            const QString& path = chosen.first();
            answered.ResultFolder = config.FolderPaths[FolderOf::Results] = path.endsWith('/') ? path : path + '/';
        }
        Read(answered);
    }));
}

void LoadCommand::Read(Request request)
{
    if (IsSequenceFile(request.Path)) {
        std::optional<Sequence> entries = ReadSequence(request);
        if (!entries)
            return;
        request.Entries = *std::move(entries);
    }
    loader.ReadControlFile(request.ControlFile(), epoch.Guard([this, request](std::optional<method::Method> method) {
        if (method)
            Complete(request, *std::move(method));
    }));
}

std::optional<Sequence> LoadCommand::ReadSequence(const Request& request)
{
    Result<Sequence> entries = ReadSequenceFile(request.Path);
    if (!entries) {
        method::ReportLoadFailure(entries.Error(), user, errors);
        return std::nullopt;
    }
    if (entries->empty()) {
        if (request.From != Source::Input)
            user.Notify(ErrorMessage("Nothing to do in selected Control File Sequence!"));
        return std::nullopt;
    }
    // The first entry's runtime comes with its load.
    for (SequenceEntry& entry : std::span(*entries).subspan(1))
        entry.Runtime = GetTimeControlRuntime(ControlFileOf(entry, request.Path), user, errors);
    return *std::move(entries);
}

void LoadCommand::Complete(const Request& request, method::Method method)
{
    const bool sequence = !request.Entries.empty();
    loaded.RunMode = sequence ? ControlFileMode::ControlFileSequence : ControlFileMode::TimeControlFile;
    loaded.SequencePath = sequence ? ResolvePath(request.Path) : QString();
    loaded.RunSequence = request.Entries;
    loaded.SequenceIndex = 1;
    loaded.RestartsDone = 0;
    if (sequence)
        UpdateRecentFiles(config.ControlFileHistory, loaded.SequencePath);
    snapshot.ResultFolder = request.ResultFolder.value_or(snapshot.ResultFolder);
    runState.TimeZeroExecuted = false;
    result.CloseProtocol();
    loader.TakeOver(request.ControlFile(), std::move(method), RunLoader::Load::NewMethod);

    if (request.From == Source::Input)
        inputLoadDone = true;
    else
        result.CheckName();
    analysis.PrepareAnalysisWindows();
    CheckSolventAmounts();
    control.ResetControlFile(AfterReset::TimeZeroLines);
    // A real pump enables Start by its status, once it has its program.
    if (devices::IsMajorPumpSimulated(config, settings))
        commands.SetEnabled(Command::StartTimeControl, true);
}

void LoadCommand::CheckSolventAmounts()
{
    SolventSupplySettings& supply = config.SolventSupply;
    supply.RunUse = SolventNeed(snapshot.Method, pumps.State(devices::Pump::Major).Flow);
    if (!supply.WarningEnabled && !supply.StopEnabled)
        return;
    QStringList bottles;
    for (int solvent = 1; solvent <= SolventCount; ++solvent) {
        if (supply.Current[solvent] > 0 && supply.RunUse[solvent] > supply.Current[solvent])
            bottles += Trim(supply.Names[solvent]);
    }
    WarnOfShortage(bottles);
}

void LoadCommand::WarnOfShortage(QStringList bottles)
{
    if (bottles.isEmpty())
        return;
    const QString text =
        "Amount of \"" + bottles.takeFirst() + "\" is not sufficient\rfor the selected Time Control File !";
    user.ShowMessageBox({.Text = text, .Modal = true}, nullptr, [this, bottles](BoxReply reply) {
        // Closed also means replaced, and the next warning must not replace that message in turn.
        if (reply.Result == MessageBoxResult::FirstButton)
            WarnOfShortage(bottles);
    });
}

} // namespace dv::run
