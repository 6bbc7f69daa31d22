#pragma once

#include "results/Recording.h"
#include "results/RunSnapshot.h"

namespace dv {
struct Configuration;
struct Settings;
} // namespace dv

namespace dv::formats {
class PartlyReadFile;
struct ResultFile;
struct ResultSegment;
} // namespace dv::formats

namespace dv::security {
class Administration;
class Protocol;
} // namespace dv::security

namespace dv::results {

/// Builds up the result file of the present run. Every save writes all that the run has to tell, with the current user
/// and the run protocol, and keeps the channels and integration results that the file has already. A failure is
/// reported, gives false and leaves the file as it was.
class ResultWriter {
public:
    ResultWriter(const Settings& settings, Configuration& config, security::Administration& administration,
                 const security::Protocol& protocol, ErrorLog& errors)
        : settings(settings), config(config), administration(administration), protocol(protocol), errors(errors)
    {}

    /// At every start of a run: the next save begins a new file, also over an earlier one of the same name.
    void BeginRun() { pathWithChannels = rescuePath = QString(); }

    /// At a chromatogram's stop: appends the channel, corrected for decay if the method says so, and deletes its
    /// temporary file; after a failure that file stays and holds all points. `channelStart` is the position at which
    /// the chromatogram started, in the method's minutes or ml. Integrate the channel next.
    bool SaveResultFile(const RunSnapshot& run, Recording& recording, float channelStart);

    /// At the run's end: completes the file, makes the audit entry and, if the settings ask for it, the export. A last
    /// fraction without volume is dropped from `run` too.
    bool SaveResultFile(RunSnapshot& run);

    /// If set, channels that the result folder does not take go into a result file here. It ends with "/".
    QString RescueFolder;

private:
    formats::ResultSegment MakeSegment(const RunSnapshot& run, Recording& recording, float channelStart);
    bool Store(const RunSnapshot& run, std::vector<formats::ResultSegment> newSegments);
    void Rescue(const RunSnapshot& run, formats::ResultFile file, std::size_t newSegmentCount,
                const formats::PartlyReadFile* earlier);
    formats::ResultFile Describe(const RunSnapshot& run) const;

    const Settings& settings;
    Configuration& config;
    security::Administration& administration;
    const security::Protocol& protocol;
    ErrorLog& errors;
    /// The file that has received a channel of this run.
    QString pathWithChannels;
    /// The file that has received a channel of this run in its place.
    QString rescuePath;
};

} // namespace dv::results
