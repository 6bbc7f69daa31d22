#include "integration/Reconstruction.h"

#include "common/Configuration.h"
#include "common/Operator.h"
#include "results/ResultReader.h"
#include "results/ViewLoading.h"

#include <QDir>

namespace dv::integration {

void Reconstruction::Open(const QString& path, QObject* context)
{
    Load(path, context, true);
}

void Reconstruction::OpenNeighbour(Neighbour neighbour, QObject* context)
{
    const QDir folder(ExtractPath(lastAskedFor));
    const QStringList names = folder.entryList({"*.rfp"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const auto current = names.indexOf(FileNameOf(lastAskedFor));
    const auto wanted = current + static_cast<int>(neighbour);
    if (current < 0 || wanted < 0 || wanted >= names.size())
        return user.Beep();
    Load(folder.filePath(names[wanted]), context, !Run.IsLoaded());
}

void Reconstruction::FollowFile(const QString& path)
{
    if (path == Run.Path)
        Take(reader.Load(path).value_or(results::StoredRun()));
}

void Reconstruction::Close()
{
    lastAskedFor.clear();
    ReconstructionView.ShowPeakValue = false;
    Take({});
}

void Reconstruction::ShowChannels(formats::ChannelSet channels)
{
    ReconstructionView.ShowChannel = channels;
    emit Changed();
}

void Reconstruction::ShowOverlay(bool results::ChromatogramView::*overlay, bool shown)
{
    ReconstructionView.*overlay = shown;
    emit Changed();
}

void Reconstruction::ShowPeakValue(bool shown)
{
    if (shown && (ReconstructionView.ShowChannel & Run.ChannelsWithData()).Channels().size() != 1) {
        user.Beep();
        if (Run.IsLoaded())
            user.Notify({"Please select only one Channel to view Peakvalue !", Severity::Warning});
        return;
    }
    ReconstructionView.ShowPeakValue = shown;
    emit Changed();
}

void Reconstruction::Load(const QString& path, QObject* context, bool allChannels)
{
    lastAskedFor = path;
    reader.OpenResultFile(path, context, [this, allChannels](results::StoredRun run) {
        UpdateRecentFiles(config.ReconstructionHistory, run.Path);
        if (allChannels) {
            ReconstructionView.ShowChannel = run.ChannelsWithData();
            ReconstructionView.ShowPeakValue = false;
        }
        Take(std::move(run));
    });
}

void Reconstruction::Take(results::StoredRun run)
{
    Run = std::move(run);
    results::LoadView(results::ViewMode::Reconstruction, ReconstructionView, Run);
    ReconstructionView.Loaded = Run.IsLoaded();
    emit RunChanged();
    emit Changed();
}

} // namespace dv::integration
