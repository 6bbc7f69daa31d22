#pragma once

#include "common/Limits.h"
#include "formats/MethodRecords.h"
#include "formats/ResultRecords.h"

#include <QString>

namespace dv::results {

/// What a result file tells of its run, apart from samples, user and protocol. Run control may keep its own state in
/// one of these and hand it over as it stands.
struct RunSnapshot {
    /// With its closing "/".
    QString ResultFolder;
    /// Without extension: "Run0003".
    QString RunResultName;

    /// The name of the control file.
    QString RunFileTitle;
    formats::Method Method;
    /// The free text of the sample identification.
    QString SampleInformation;

    formats::Date RunStartDate;
    /// When the chromatograms of the quantification's start channel and product channel began.
    formats::Date ChromatogramStartDate;
    formats::Date ProductChromatogramStartDate;

    /// Of each list a file takes the first 500.
    std::vector<formats::EventMark> EventMarks;
    /// A last one without volume is the open or the next fraction, and is not stored.
    std::vector<formats::FractionRecord> Fractions;
    /// By channel, the run's positions at which a drop was set while it recorded.
    Numbered<std::vector<float>, MaxChannels> LimiterEventTimes;

    QString ResultPath() const { return ResultFolder + RunResultName + ".rfp"; }
};

} // namespace dv::results
