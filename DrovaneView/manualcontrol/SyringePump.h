#pragma once

#include "common/InstrumentRecords.h"

#include <QByteArray>

#include <optional>

/// The syringe pumps and their language.
namespace dv::manualcontrol {

struct SyringeModel {
    enum class Family { EightPort, Plain, TwoPortFixedForce, SpeedCoded };

    /// Plunger steps.
    int FullStroke = 0;
    /// The number of valve ports; 2 is the in/out valve.
    int ValveKind = 0;
    bool HighResolution = false;
    Family Is = Family::Plain;
    /// The status in its acknowledgement of a command can be trusted.
    bool AcknowledgesWithStatus = false;
};

/// Nothing for a `SyringeType` outside 1 to 16.
std::optional<SyringeModel> SyringeModelOf(int syringeType);

/// How a dispenser is initialised, from its section of the settings file.
struct StartPositions {
    int InputPort = 1;
    int OutputPort = 1;
    int Force = 1;
};

/// A speed of 1 takes this many seconds for a full stroke.
inline constexpr double StrokeSecondsAtUnitSpeed = 5800;
inline constexpr int MinSpeed = 5, MaxSpeed = 6000;

QByteArray PlungerFrame(int address, int steps);
/// The speed lies within MinSpeed and MaxSpeed.
QByteArray SpeedFrame(int address, const SyringeModel& model, int speed);
QByteArray ValveFrame(int address, const SyringeModel& model, int from, int to);
QByteArray InitFrame(int address, const SyringeModel& model, const StartPositions& start);
/// Where the initialisation leaves the valve.
int ValvePositionAfterInit(const SyringeModel& model, const StartPositions& start);
QByteArray PositionQuery(int address);
QByteArray StatusQuery(int address);
QByteArray TerminateFrame(int address);

enum class PumpError { None = 0, NotInitialised = 7, PistonBlocked = 9, ValveBlocked = 10, CommandOverflow = 15 };

/// For the dispenser window; empty for a code that needs no telling.
QString ErrorTextOf(PumpError error);

struct PumpAnswer {
    /// From a line without its CR LF. Nothing when it holds no status.
    static std::optional<PumpAnswer> Parse(const QByteArray& line);

    /// From its "/" on, without the end mark.
    QByteArray Text;
    bool Ready = false;
    PumpError Error = PumpError::None;
    std::optional<int> Position;
};

} // namespace dv::manualcontrol
