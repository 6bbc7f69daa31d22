#pragma once

#include "results/ChromatogramView.h"
#include "results/StoredRun.h"

#include <span>

namespace dv {
class ErrorLog;
}

/// Tells a view about the stored runs that it is to show. Scale it afterwards.
namespace dv::results {

/// Takes the run's channels and sets `Loaded`; the zoom stays. What else happens depends on the view:
/// - Reconstruction, Integration: the channels' starts, the unit and the flow profile are the run's. Which channels
///   are shown is left to the toolbar.
/// - Print: the same, and every recorded channel, the gradient and the marks are shown.
/// - Editor: every recorded channel is shown; starts, unit and flow profile stay those of the edited method.
void LoadView(ViewMode mode, ChromatogramView& view, const StoredRun& run);

/// One run for each path. A file that cannot be read is reported and leaves an empty run, so that the others keep
/// their places and with them their colours.
std::vector<StoredRun> LoadComparedRuns(const QStringList& paths, ErrorLog& errors);

/// Merges the compared runs: each channel gets their lowest and highest value, latest start and longest length, and the
/// first run's method gives the unit. `selectFirst` also shows the first stored channel of every run.
void GetCompareScaling(ChromatogramView& view, std::span<const StoredRun> runs, bool selectFirst);

struct ChannelButton {
    int Channel = 0;
    QString ToolTip;

    bool operator==(const ChannelButton&) const = default;
};

/// The channel buttons that a toolbar shows for a view; it hides the others.
std::vector<ChannelButton> ShowChannelButtons(const ChromatogramView& view);

} // namespace dv::results
