#pragma once

#include "results/ChromatogramView.h"
#include "results/StoredRun.h"

#include <QObject>

namespace dv {
struct Configuration;
class Operator;
} // namespace dv

namespace dv::results {
class ResultReader;
}

namespace dv::integration {

/// The stored run that the reconstruction window shows again.
class Reconstruction : public QObject {
    Q_OBJECT
public:
    enum class Neighbour { Previous = -1, Next = 1 };

    Reconstruction(results::ResultReader& reader, Configuration& config, Operator& user)
        : reader(reader), config(config), user(user)
    {}

    /// Empty while no file is shown. Others change it only to add a signature.
    results::StoredRun Run;
    results::ChromatogramView ReconstructionView;

    /// Shows all channels of a file. One that cannot be read, or that the operator declines, changes nothing.
    /// `context` is as for `Operator`.
    void Open(const QString& path, QObject* context);
    /// The file beside the last one asked for, by name in its folder, with the channels that are chosen now. Beeps
    /// when there is none.
    void OpenNeighbour(Neighbour neighbour, QObject* context);
    /// Reads the file again, if it is the one shown.
    void FollowFile(const QString& path);
    /// The zoom and the overlays stay for the next file.
    void Close();

    void ShowChannels(formats::ChannelSet channels);
    /// `overlay` is the view's `ShowPeakWindows`, `ShowGradient` or `ShowEventMarks`.
    void ShowOverlay(bool results::ChromatogramView::*overlay, bool shown);
    /// The read-out needs a file of which one channel is shown; otherwise the operator is told.
    void ShowPeakValue(bool shown);

signals:
    /// `Run` is another, or empty. `Changed` follows.
    void RunChanged();
    void Changed();

private:
    void Load(const QString& path, QObject* context, bool allChannels);
    void Take(results::StoredRun run);

    results::ResultReader& reader;
    Configuration& config;
    Operator& user;
    /// Also a file that did not open, which must not bar the way through its folder.
    QString lastAskedFor;
};

} // namespace dv::integration
