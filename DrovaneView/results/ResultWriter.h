#pragma once

#include "results/Recording.h"
#include "results/RunSnapshot.h"
#include "results/TemporaryFiles.h"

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
        : Temporary(errors), settings(settings), config(config), administration(administration), protocol(protocol),
          errors(errors)
    {}

    /// At every start of a run, once it has its name: the next save begins a new file, also over an earlier one of the
    /// same name.
    void BeginRun(const RunSnapshot& run);
    /// Once it has ended, whether its file could be saved or not.
    void EndRun() { Temporary.RunEnded(); }

    /// At a chromatogram's stop: appends the channel, corrected for decay if the method says so, and deletes its
    /// temporary file. `channelStart` is the position at which the chromatogram started, in the method's minutes or
    /// ml. Integrate the channel next.
    ///
    /// After a failure the temporary file stays and takes all points it can. Unless the rescue folder has taken them,
    /// the operator is told where they are.
    bool SaveResultFile(const RunSnapshot& run, Recording& recording, float channelStart);

    /// At the run's end: completes the file, makes the audit entry and, if the settings ask for it, the export. A last
    /// fraction without volume is dropped from `run` too.
    bool SaveResultFile(RunSnapshot& run);

    /// Its rescue folder also takes the channels that the result folder does not take, in a result file.
    TemporaryFiles Temporary;

private:
    enum class Stored { InPlace, Rescued, Nowhere };

    formats::ResultSegment MakeSegment(const RunSnapshot& run, Recording& recording, float channelStart);
    Stored Store(const RunSnapshot& run, std::vector<formats::ResultSegment> newSegments);
    bool Rescue(const RunSnapshot& run, formats::ResultFile file, std::size_t newSegmentCount,
                const formats::PartlyReadFile* earlier);
    void TellWhereThePointsAre(const Recording& recording) const;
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
