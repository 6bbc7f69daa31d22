#pragma once

#include "acquisition/ui/ChannelButtons.h"
#include "common/Operator.h"
#include "common/ui/KeyedToolbar.h"
#include "results/ChromatogramView.h"

namespace dv::acquisition {

/// What the toolbars of the three modes for stored runs have in common.
class ResultToolbar : public KeyedToolbar {
    Q_OBJECT
public:
    struct Services {
        Configuration& Config;
        const ProgramFolder& Folder;
        Operator& User;
    };

    void ShowState() override;

signals:
    /// The operator wants the peak results window opened or closed.
    void PeakResultsRequested(bool show);

protected:
    /// The channel buttons are those of `view`; their tool tips are `channelLead` and the channel's name.
    ResultToolbar(const QString& name, const Services& services, const results::ChromatogramView& view,
                  const QString& channelLead = {});

    /// Starts in the folder that `FolderPaths` holds at `folderEntry`, and keeps the chosen one there.
    void ChooseResultFiles(FileRequest::Purpose purpose, int folderEntry, std::function<void(QStringList)> chosen);
    /// The open button, with the recent files in its drop-down.
    void AddOpen(std::function<void()> clicked, RecentFileList& history, std::function<void(const QString&)> recalled);
    void AddChannels(const QString& key, const QString& userKey, std::function<void(int, bool)> clicked);
    void AddPeakResults(QWidget& peakResults);

    Services services;

private:
    const results::ChromatogramView& view;
    QString channelLead;
    ChannelButtons channels;
    QAction* beforeChannels = nullptr;
};

} // namespace dv::acquisition
