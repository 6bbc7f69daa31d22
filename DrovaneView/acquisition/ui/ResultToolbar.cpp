#include "acquisition/ui/ResultToolbar.h"

#include "common/ui/RecentFilesMenu.h"

namespace dv::acquisition {

ResultToolbar::ResultToolbar(const QString& name, const Services& services, const results::ChromatogramView& view,
                             const QString& channelLead)
    : KeyedToolbar(name), services(services), view(view), channelLead(channelLead)
{}

void ResultToolbar::ShowState()
{
    KeyedToolbar::ShowState();
    channels.Show(services.Config, [this](int channel) -> std::optional<QString> {
        const results::ViewChannel& entry = view.Channels[channel];
        return entry.Recorded ? std::optional(QString(channelLead + entry.Name.trimmed())) : std::nullopt;
    });
    beforeChannels->setVisible(std::ranges::any_of(view.Channels, &results::ViewChannel::Recorded));
}

void ResultToolbar::ChooseResultFiles(FileRequest::Purpose purpose, int folderEntry,
                                      std::function<void(QStringList)> chosen)
{
    QString& folder = services.Config.FolderPaths[folderEntry];
    const FileRequest request{.For = purpose,
                              .Title = "Open Resultfile",
                              .Filter = ExeName() + " Resultfile (*.rfp)",
                              .Folder = services.Folder.DataFolderOr(folder),
                              .DefaultExtension = "rfp"};
    services.User.ChooseFiles(request, window(), [&folder, chosen = std::move(chosen)](const QStringList& paths) {
        if (paths.isEmpty())
            return;
        folder = ExtractPath(paths.first());
        chosen(paths);
    });
}

void ResultToolbar::AddOpen(std::function<void()> clicked, RecentFileList& history,
                            std::function<void(const QString&)> recalled)
{
    QAction* open = Add({"OpenResultfile", "Open Resultfile", "result-open"}, std::move(clicked));
    auto* recent = new QMenu(this);
    AddRecentFiles(*recent, history, std::move(recalled));
    open->setMenu(recent);
    static_cast<QToolButton*>(widgetForAction(open))->setPopupMode(QToolButton::MenuButtonPopup);
}

void ResultToolbar::AddChannels(const QString& key, const QString& userKey, std::function<void(int, bool)> clicked)
{
    beforeChannels = addSeparator();
    channels.AddTo(
        *this, key, userKey, [this](int channel) { return view.ShowChannel.Contains(channel); }, std::move(clicked));
    addSeparator();
}

void ResultToolbar::AddPeakResults(QWidget& peakResults)
{
    AddCheck(
        {"ViewPeakResults", "View Peak Results", "peak-results"}, [&peakResults] { return peakResults.isVisible(); },
        [this](bool on) { emit PeakResultsRequested(on); });
    Follow(peakResults);
}

} // namespace dv::acquisition
