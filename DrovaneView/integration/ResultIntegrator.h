#pragma once

#include "results/StoredRun.h"

#include <functional>

namespace dv {
class BoardLibrary;
struct Configuration;
class ErrorLog;
struct Settings;
class Status;
} // namespace dv

namespace dv::formats {
struct ResultFile;
}

namespace dv::integration {

/// Which peak windows an integration from the integration window counts as made with. The file and the channels are
/// marked as reintegrated, or not, accordingly.
enum class IntegrationMode { MethodWindows, ReintegrationWindows };

/// The one way in which integration results enter a result file. Each call quantifies the calibration channel's peaks
/// and rewrites the file in the current layout. A failure is reported, gives false and leaves every byte as it was.
///
/// A channel that the peak engine does not know (18, or one that the file lacks) silently keeps its results; an
/// inhibited one gets none.
class ResultIntegrator {
public:
    ResultIntegrator(const Settings& settings, const Configuration& config, BoardLibrary& board, ErrorLog& errors)
        : settings(settings), config(config), board(board), errors(errors)
    {}

    /// At a chromatogram's end, after `ResultWriter::SaveResultFile` has succeeded: with the run's own windows, which
    /// that has just stored.
    bool IntegrateResultfile(const QString& path, int channel);

    /// Integrates channels of the view's file again, and stores the view's reintegration windows with the results. Load
    /// the file afterwards to see them.
    bool IntegrateResultfile(IntegrationMode mode, const results::StoredRun& view, formats::ChannelSet channels);

    /// Stores a channel's `Peaks` and `Events` as the view holds them, and the view's reintegration windows, without
    /// integrating.
    bool KeepViewResults(IntegrationMode mode, const results::StoredRun& view, int channel);

private:
    using Change = std::function<Status(formats::ResultFile&)>;

    bool Rewrite(const QString& path, const Change& change);
    /// With a `mode` the channel is marked too.
    Status Integrate(formats::ResultFile& file, const QString& path, int channel,
                     std::optional<IntegrationMode> mode) const;

    const Settings& settings;
    const Configuration& config;
    BoardLibrary& board;
    ErrorLog& errors;
};

} // namespace dv::integration
