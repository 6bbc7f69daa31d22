#pragma once

#include "common/Configuration.h"

namespace dv {

template <class Record, class... Fields>
void CopyFields(Record& to, const Record& from, Fields Record::*... fields)
{
    ((to.*fields = from.*fields), ...);
}

/// Carries into older records what is no setting but a fact of the moment: the validated mark, what is in the bottles,
/// what the devices were last told, which channels record, the open windows and the files used last.
void KeepPresentState(Configuration& older, const Configuration& present);

} // namespace dv
