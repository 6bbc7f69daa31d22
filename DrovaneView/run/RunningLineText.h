#pragma once

#include "method/Descriptions.h"
#include "run/LoadedRun.h"

namespace dv::run {

/// The parameter column of the running table: the editor's words, but for the few functions in which it has its own.
/// That of a restart line follows the run's progress.
QString RunningLineText(const method::TimeTableLine& line, const method::TimeTableHeader& header,
                        const LoadedRun& loaded, const method::Descriptions& descriptions);

} // namespace dv::run
