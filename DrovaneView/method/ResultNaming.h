#pragma once

#include "method/Method.h"

#include <QString>

namespace dv::method {

/// The codes in `ResultFileNaming::Parts`.
enum class ResultNamePart {
    UserDefinedName = 1,
    Username,
    Author,
    TimeControlFile,
    SampleIdentifier,
    VialAndInjection,
    CurrentDate,
    CurrentTime
};

/// What a result file's name is made of besides the method's header.
struct NameSources {
    /// The control file's, with its extension.
    QString Title;
    QString UserName;
    formats::Date Now;
    /// A preview shows 1 for both.
    int Vial = 0, Injection = 0;
};

/// The name up to its run number, without "/" or "\". With `AutoIncrement` it keeps the "_" behind its last part.
QString ResultNameStem(const TimeTableHeader& header, const NameSources& sources);

/// The name of a first run, without folder and extension.
QString PreviewResultName(const TimeTableHeader& header, NameSources sources);

} // namespace dv::method
