#pragma once

#include "common/Commands.h"
#include "common/DisplayValues.h"
#include "common/ErrorLog.h"
#include "common/RunState.h"
#include "common/Settings.h"
#include "devices/Pumps.h"
#include "devices/RunLink.h"
#include "devices/SwitchStates.h"

namespace dv::devices {

/// Minutes as "hh:mm:ss", in steps of a hundredth of a minute.
QString ClockText(float minutes);

/// Reads what the interfaces answer to "ID" and "ASK". From the major pump's status come the pressure alarms, the
/// pump's read-outs and the enabling of Start, Hold and Jump; every status refreshes the elapsed time.
class InterfaceStatus {
public:
    InterfaceStatus(const CommandRing& ring, Pumps& pumps, SwitchStates& switches, RunLink& run,
                    const RunState& runState, const Configuration& config, const Settings& settings, Commands& commands,
                    DisplayValues& displays, Operator& user, ErrorLog& errors);

    void ParsePumpStatus(BraxtelDeviceNo device, MessageType type, const QString& answer);
    /// "INTERFACE" until the interface has said what it is.
    const QString& BraxtelDeviceId(BraxtelDeviceNo device) const { return ids[NumberOf(device)]; }

private:
    void TakeIdentity(BraxtelDeviceNo device, const QString& answer);
    /// False when the answer breaks off.
    bool TakeMajorStatus(const QStringList& lines);
    void TakeMinorStatus(const QStringList& lines);
    void TakeEventBoxStatus(const QString& answer);
    void TakePumpState(const QString& line);
    void TakeTableState(const QString& line);
    void SimulateMajorStatus();
    bool MajorPumpDelivers() const;
    void CheckPressure();
    void StopForAlarm(const QString& reason, bool pumpHasStopped);
    void EnableHoldAndJump(bool enabled);
    float PressureIn(const QString& line) const;
    void ShowMajorPump();
    void ShowRunTime();

    const CommandRing& ring;
    Pumps& pumps;
    SwitchStates& switches;
    RunLink& run;
    const RunState& runState;
    const Configuration& config;
    const Settings& settings;
    Commands& commands;
    DisplayValues& displays;
    Operator& user;
    ErrorLog& errors;
    Numbered<QString, InterfaceCount> ids;
    bool eventBoxReadable = true;
};

} // namespace dv::devices
