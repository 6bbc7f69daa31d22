#include "run/RunLoader.h"

#include "acquisition/DataSystem.h"
#include "method/MethodFile.h"
#include "run/MethodPlan.h"
#include "run/SequenceFiles.h"
#include "security/Protocol.h"

namespace dv::run {

using method::Method;

void RunLoader::ReadControlFile(const QString& path, std::function<void(std::optional<Method>)> then)
{
    // A file too old to have printout settings has never asked for a report.
    formats::PrintoutSettings printOptions = config.PrintOptions;
    printOptions.Set(formats::ReportOption::AutomaticReportPrinting, false);
    Result<method::StoredMethod> stored = method::ReadMethodFile(path, printOptions);
    if (!stored) {
        method::ReportLoadFailure(stored.Error(), user, errors);
        return then(std::nullopt);
    }

    const auto conclude = [this, method = std::move(stored->Method), then](Answer answer) {
        then(answer == Answer::Yes && IsFitToRun(method) ? std::optional(method) : std::nullopt);
    };
    if (stored->Version.IsNewerThanProgram())
        user.Ask(method::NewerVersionQuestion(), Buttons::YesNo, nullptr, conclude);
    else
        conclude(Answer::Yes);
}

void RunLoader::TakeOver(const QString& path, Method method, Load load)
{
    if (config.ManualSampleIdEnabled)
        method.Header.SampleInfo = snapshot.Method.Header.SampleInfo;
    else
        snapshot.SampleInformation.clear();
    pendingTimes.Forget();
    snapshot.Method = std::move(method);
    snapshot.RunFileTitle = FileNameOf(path);

    loaded.RunFilePath = ResolvePath(path);
    loaded.WorkingFolder = ExtractPath(loaded.RunFilePath);
    if (snapshot.ResultFolder.isEmpty())
        snapshot.ResultFolder = loaded.WorkingFolder;
    loaded.LinePointer = 1;
    loaded.RestartCount = RestartCountOf(snapshot.Method);
    if (load == Load::NewMethod && loaded.RestartCount != Unlimited)
        loaded.RestartsDone = 0;
    if (!loaded.IsSequence())
        UpdateRecentFiles(config.ControlFileHistory, loaded.RunFilePath);
    else if (loaded.RunFilePath == ResolvePath(EntryPath(loaded.SequenceIndex)))
        loaded.RunSequence[loaded.SequenceIndex - 1].Runtime = RuntimeOf(snapshot.Method);

    runState.ControlFileLoaded = data.Analysis.PlanChannels();
    runState.RunReady = false;
    if (runState.ControlFileLoaded && (load == Load::NewMethod || LacksWindow()))
        data.Analysis.OpenMethodWindows();
    if (runState.ControlFileLoaded && load == Load::NewMethod)
        protocol.AddToProtocol("Time Control loaded:" + snapshot.RunFileTitle, security::ProtocolScope::DailyLogOnly);
    runState.RunReady = true;
    emit tell.MethodLoaded();
}

QString RunLoader::EntryPath(int index) const
{
    return ControlFileOf(loaded.RunSequence.at(index - 1), loaded.SequencePath);
}

bool RunLoader::IsFitToRun(const Method& method)
{
    if (const Status counts = CheckCounts(method); !counts) {
        method::ReportLoadFailure(counts.Error(), user, errors);
        return false;
    }
    if (HasSliceWidthConflict(method)) {
        user.ShowMessageBox({.Text = "The Time Control File can not be loaded.\n"
                                     "Please make sure chromatograms with different slice width values\n"
                                     "do not overlap. Otherwise your data will be corrupted.",
                             .Icon = Severity::Critical,
                             .Modal = true});
        return false;
    }
    return true;
}

bool RunLoader::LacksWindow() const
{
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        const acquisition::AcquisitionBuffer& buffer = data.Buffers[channel];
        if (buffer.InMethod && buffer.Used && !config.ChannelTable[channel].Active)
            return true;
    }
    return false;
}

QString ControlFileOf(const SequenceEntry& entry, const QString& sequencePath)
{
    return ExtractPath(sequencePath) + ToQString(entry.Title);
}

} // namespace dv::run
