#pragma once

#include "run/ui/SampleWindows.h"
#include "run/ui/frmSequenceEditor.h"
#include "run/ui/frmTTVisualisation.h"

namespace dv::run {

/// The windows of this floor that are made after the `RunEngine`; `StartWindows` come before it.
struct RunWindows {
    RunWindows(const results::RunSnapshot& snapshot, const LoadedRun& loaded, const RunSignals& tell,
               Configuration& config, const Settings& settings, const ProgramFolder& folder, Operator& user,
               ErrorLog& errors)
        : runningTable(snapshot, loaded, tell, {config, settings}), sequenceEditor(config, folder, user, errors)
    {}

    frmTTVisualisation runningTable;
    frmSequenceEditor sequenceEditor;
    frmSampleInformation sampleInformation;
};

} // namespace dv::run
