#pragma once

namespace dv {

/// What every floor may know of the run. Run control writes it; the others hold a const reference.
struct RunState {
    /// The last load for a run succeeded.
    bool ControlFileLoaded = false;
    /// A method is loaded and its analysis windows are prepared.
    bool RunReady = false;
    /// From the start until Stop all, also after the method's last line.
    bool RunActive = false;
    bool HoldActive = false;
    /// The lines at time zero were executed ahead of the start; their protocol lines belong to the coming run.
    bool TimeZeroExecuted = false;
    bool ChecklistConfirmed = false;
    /// Where the run stands, in the unit that the method's positions are stored in: minutes or ml.
    float RunPosition = 0;
};

} // namespace dv
