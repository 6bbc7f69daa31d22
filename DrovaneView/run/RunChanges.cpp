#include "run/RunChanges.h"

#include "acquisition/Acquisition.h"
#include "results/RunSnapshot.h"
#include "run/MethodPlan.h"
#include "security/Protocol.h"

#include <QDir>

namespace dv::run {

using Load = RunLoader::Load;
using Report = RunResult::Report;

void RunChanges::RestartByLine()
{
    const bool unlimited = loaded.RestartCount == Unlimited;
    if (!StopChromatograms() || (!unlimited && loaded.RestartsDone >= loaded.RestartCount))
        return;
    protocol.AddToProtocol("Restart No. " + QString::number(++loaded.RestartsDone) +
                           (unlimited ? QString() : " of " + QString::number(loaded.RestartCount)));
    result.Finish(Report::IfAskedFor);
    control.ResetControlFile(AfterReset::Start);
}

void RunChanges::LoadByLine()
{
    if (!StopChromatograms())
        return;
    const formats::TimeTableHeader& header = snapshot.Method.Header;
    protocol.AddToProtocol("Loading new Time Control File ( " + ToQString(header.NextFileTitle) + " )");
    result.Finish(Report::No);
    LoadAndStart(FullPath(ToQString(header.NextFilePath)), Load::NewMethod);
}

void RunChanges::RestartByEvent(bool unlimited)
{
    if (!unlimited && loaded.RestartsDone >= loaded.RestartCount)
        return;
    protocol.AddToProtocol("Restart No. " + QString::number(++loaded.RestartsDone));
    control.StopAll({.SkipMajorStop = true, .SkipAutosamplerStop = true, .KeepRestarts = true});
    LoadAndStart(loaded.RunFilePath, Load::SameMethod);
}

void RunChanges::LoadByEvent(const QString& path)
{
    control.StopAll({.SkipMajorStop = true, .SkipAutosamplerStop = true});
    LoadAndStart(FullPath(path), Load::NewMethod);
}

void RunChanges::AdvanceSequence()
{
    if (!StopChromatograms())
        return;
    result.Finish(Report::IfAskedFor);
    LoadAndStart(loader.EntryPath(loaded.SequenceIndex + 1), Load::NewMethod, 1);
}

bool RunChanges::StopChromatograms()
{
    const RunEpoch::Mark begun = epoch.Now();
    recorder.StopChromatograms(formats::ChannelSet::All(), acquisition::Interval::Reset);
    return begun.Holds();
}

QString RunChanges::FullPath(const QString& stored) const
{
    return QDir(loaded.WorkingFolder).filePath(QString(stored).replace('\\', '/'));
}

void RunChanges::LoadAndStart(const QString& path, Load load, int entries)
{
    control.Suspend();
    result.CloseProtocol();
    loader.ReadControlFile(path, epoch.Guard([=, this](std::optional<method::Method> method) {
        if (!method)
            return control.StopAll();
        loaded.SequenceIndex += entries;
        loader.TakeOver(path, *std::move(method), load);
        if (entries > 0)
            emit tell.SequenceAdvanced();
        control.ResetControlFile(AfterReset::Start);
    }));
}

} // namespace dv::run
