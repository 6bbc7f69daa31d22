#pragma once

#include "common/InstrumentRecords.h"
#include "method/LineParameters.h"

/// Each of these is empty for a value that has no name.
namespace dv::method {

QString FunctionName(TimeTableFunction function);
/// "OFF", "ON", "PULSE".
QString OutputStateName(OutputState state);
/// " + ", " - ", " * ", " / ".
QString OperatorText(UserChannelDefinition::Operation operation);
/// "Peakwindow Start", "Peakstart" and so on.
QString PeakSituationName(PeakSituation situation);

} // namespace dv::method
