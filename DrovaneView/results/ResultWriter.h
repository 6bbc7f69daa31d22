#pragma once

#include "results/Recording.h"
#include "results/ResultStorage.h"
#include "results/RunSnapshot.h"
#include "results/TemporaryFiles.h"

namespace dv {
class Operator;
struct Configuration;
struct Settings;
} // namespace dv

namespace dv::security {
class Administration;
class Protocol;
} // namespace dv::security

namespace dv::results {

/// Builds up the result file of the present run. Every save writes all that the run has to tell, with the current user
/// and the run protocol, and keeps the channels and integration results that the file has already. A failure gives
/// false and leaves the file as it was; the first of a run is reported, with where the chromatograms went, in one box
/// with where the points of its channels are.
///
/// A run writes over no file that it did not write. Where its numbered name has been taken by the time it first saves,
/// by another program or a copied file, it takes the next free number and tells the operator so.
class ResultWriter {
public:
    ResultWriter(const Settings& settings, Configuration& config, security::Administration& administration,
                 const security::Protocol& protocol, Operator& user, ErrorLog& errors)
        : Temporary(errors), settings(settings), config(config), administration(administration), protocol(protocol),
          user(user), errors(errors)
    {}

    /// At every start of a run, once it has its name: the next save begins a new file, over an earlier one of the same
    /// name only where the method's names have no number.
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

    /// The file that holds the run: the one its name gives, until the first save has had to take another number.
    QString ResultPath(const RunSnapshot& run) const { return filePath.isEmpty() ? run.ResultPath() : filePath; }

    /// Its rescue folder also takes the channels that the result folder does not take, in a result file.
    TemporaryFiles Temporary;

    /// While one lives, what the saves have to tell waits, and goes to the operator in one box when it ends: for the
    /// chromatograms that stop together, whose saves fail for one reason.
    class OneBox {
    public:
        explicit OneBox(ResultWriter& writer) : writer(writer) { ++writer.gathering; }
        OneBox(const OneBox&) = delete;
        OneBox& operator=(const OneBox&) = delete;
        ~OneBox()
        {
            if (--writer.gathering == 0)
                writer.TellWhatWaits();
        }

    private:
        ResultWriter& writer;
    };

private:
    enum class Stored { InPlace, Rescued, Nowhere };

    formats::ResultSegment MakeSegment(const RunSnapshot& run, Recording& recording, float channelStart);
    Stored Store(const RunSnapshot& run, std::vector<formats::ResultSegment> newSegments);
    /// The run's own file, and not one that has been put in its place.
    Result<StoredResultFile> OpenOwnFile(const RunSnapshot& run) const;
    /// The first save of the run.
    Status WriteNewFile(const RunSnapshot& run, const formats::ResultFile& file,
                        std::span<const formats::PartlyReadFile* const> sources);
    void TellFailure(const Failure& failure, const QString& rescuedTo);
    bool Rescue(const RunSnapshot& run, formats::ResultFile file, std::size_t newSegmentCount,
                const formats::PartlyReadFile* earlier);
    void TellWhereThePointsAre(const Recording& recording);
    /// A headline, and what it is about: "1234 points in Data/Run0001(5).tmp".
    void Tell(const QString& headline, const QString& about);
    void TellWhatWaits();
    formats::ResultFile Describe(const RunSnapshot& run) const;

    const Settings& settings;
    Configuration& config;
    security::Administration& administration;
    const security::Protocol& protocol;
    Operator& user;
    ErrorLog& errors;
    /// The file that this run has written, and which it alone writes again.
    QString filePath;
    /// The file that has received a channel of this run in its place.
    QString rescuePath;
    bool failureTold = false;
    bool rescueTold = false;
    /// Headlines with what they are about, for one box.
    std::vector<std::pair<QString, QString>> untold;
    int gathering = 0;
};

} // namespace dv::results
