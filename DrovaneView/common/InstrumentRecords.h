#pragma once

#include "common/Limits.h"

#include <QString>

#include <vector>

/// The records of the configuration that describe the instrument. A field that is called a list index counts from 0
/// (valve 1 is 0) and is -1 while nothing is chosen; every other number is the one that the operator sees.
namespace dv {

/// 0 none, 1 to 16 a serial port, 17 to 24 a TCP link, 25 the board's serial line.
using PortNumber = int;

/// A Braxtel interface.
struct SerialDeviceConfig {
    bool Enabled = false;
    int Address = 1;
    PortNumber Port = 1;
    int StopBits = 1;

    bool operator==(const SerialDeviceConfig&) const = default;
};

struct DispenserConfig {
    bool Enabled = false;
    int Address = 1;
    int StopBits = 1;
    PortNumber Port = 1;
    /// 1 to 16.
    int SyringeType = 1;
    /// µl.
    float SyringeVolume = 1000;

    bool operator==(const DispenserConfig&) const = default;
};

enum class ValveDriveType { SolenoidI2C, SolenoidDirect, KronlabHsa, Besta, Rheodyne, Knauer, Vici };

struct ValveConfig {
    bool Configured = false;
    /// The drive's address; for SolenoidI2C the output 1 to 7 of its board, 0 while it is not linked.
    int Address = 0;
    int Positions = 2;
    ValveDriveType Type = ValveDriveType::SolenoidI2C;
    /// The port of a serial drive; for SolenoidI2C the valve board 1 to 16.
    int Port = 1;

    bool operator==(const ValveConfig&) const = default;
};

/// An I2C valve board.
struct BoardDefinition {
    static constexpr int MaxOutputs = 7;

    int I2CAddress = 0;
    int Outputs = MaxOutputs;
    /// The input bit 1 to 8 that reports the board; 0 none.
    int InputBit = 0;
    /// The valve on each output; 0 none.
    Numbered<int, MaxOutputs> Valves{};

    bool operator==(const BoardDefinition&) const = default;
};

/// While `Valve1` stands in `Position1`, `Valve2` must not go to `Position2`.
struct ValveLockingRule {
    int Valve1 = 0;
    int Position1 = 0;
    int Valve2 = 0;
    int Position2 = 0;

    bool operator==(const ValveLockingRule&) const = default;
};
using ValveLockingRules = std::vector<ValveLockingRule>;

/// The user's names for devices, each used while its flag is set. Read them through common/DeviceNames.h.
struct DeviceDescriptionSet {
    Numbered<bool, 24> OutputFlags{};
    Numbered<QString, 24> OutputNames;
    Numbered<bool, 24> InputFlags{};
    Numbered<QString, 24> InputNames;
    Numbered<bool, MaxValves> ValveFlags{};
    Numbered<QString, MaxValves> ValveNames;

    bool operator==(const DeviceDescriptionSet&) const = default;
};

struct LimiterSettings {
    enum class Source { None, Valve, DigitalOutput, DigitalInput, AuxiliaryOutput };
    enum class Limit { Volume, Time };
    enum class Output { Collector, Valve, DigitalOutput };

    Source ActivationSource = Source::None;
    /// List indexes.
    int ActivationValve = 0, ActivationValvePosition = 0, ActivationOutput = 0, ActivationInput = 0;
    bool ActivationOutputState = false, ActivationInputState = false, ActivationAuxState = false;
    Limit LimitType = Limit::Volume;
    /// The units that the limits were entered in: 0 µl, 1 ml, 2 l, and 0 sec, 1 min, 2 h.
    int VolumeUnit = 1, TimeUnit = 0;
    /// ml.
    float MaxVolume = 10;
    /// Seconds.
    float MaxTime = 60;
    Output OutputKind = Output::Collector;
    /// List indexes.
    int OutputValve = 0, OutputDigitalOutput = 0;

    bool operator==(const LimiterSettings&) const = default;
};

/// A text that marks the chromatogram when a device switches.
struct AnnotationEntry {
    /// Collector serves only the step annotation, AuxiliaryOutput only the other two.
    enum class Trigger { None, Collector, Valve, DigitalOutput, DigitalInput, AuxiliaryOutput };

    bool Enabled = false;
    QString Text;
    /// The elapsed time is appended to the text.
    bool Flag = false;
    Trigger Kind = Trigger::Valve;
    /// List indexes.
    int Valve = 0, ValvePosition = 0, Output = 0, Input = 0;
    bool OutputState = false, InputState = false, AuxState = false;

    bool operator==(const AnnotationEntry&) const = default;
};

struct AnnotationSettings {
    AnnotationEntry Waste, Fraction, Step;

    bool operator==(const AnnotationSettings&) const = default;
};

/// How much later than the detector a device sees the same liquid.
struct DeadTimeEntry {
    enum class Type { Volume, Time };

    Type DeadType = Type::Volume;
    /// Seconds.
    int DeadTime = 0;
    /// ml.
    float DeadVolume = 0;

    bool operator==(const DeadTimeEntry&) const = default;
};

struct DeadTimeSettings {
    DeadTimeEntry Collector;
    Numbered<DeadTimeEntry, MaxValves> Valves;
    Numbered<DeadTimeEntry, DigitalOutputCount> Outputs;
    DeadTimeEntry Aux;

    bool operator==(const DeadTimeSettings&) const = default;
};

/// Channel 18: the sources, joined by the operations, give X, and the channel is a + bX + cX² + d/X.
struct UserChannelDefinition {
    enum class Operation { NotChosen = -1, None, Add, Subtract, Multiply, Divide };

    /// List indexes: 0 to 7 are channels 1 to 8, 8 to 15 channels 10 to 17, 16 the major pump's pressure.
    Numbered<int, 8> Sources{};
    /// Operation k joins source k + 1.
    Numbered<Operation, 7> Operations{};
    /// 1 to 4 are a, b, c and d.
    Numbered<float, 10> Coefficients{0, 0, 1};

    bool operator==(const UserChannelDefinition&) const = default;
};

enum class SolventStopMode { StopAll, HoldWithPumpStop };

/// The stock of solvents A to D and of the waste canister. Volumes are ml, levels per cent.
struct SolventSupplySettings {
    Numbered<QString, SolventCount> Names;
    Numbered<float, SolventCount> Total{};
    float WasteTotal = 0;
    Numbered<float, SolventCount> Current{};
    float WasteCurrent = 0;
    Numbered<int, SolventCount> Percent{};
    int WastePercent = 0;
    /// Display units in one ml: 1 or 0.001.
    float UnitFactor = 1;
    /// What the loaded method will take.
    Numbered<float, SolventCount> RunUse{};
    std::array<char, 20> Reserved{};
    bool WarningEnabled = false;
    int WarningLevel = 10;
    bool AlarmOn = false;
    bool StopEnabled = false;
    int StopLevel = 5;
    SolventStopMode StopMode = SolventStopMode::StopAll;

    bool operator==(const SolventSupplySettings&) const = default;
};

/// Places in `PresetValues`.
namespace Preset {
/// The first of a pump system's 15 values, to which the offsets below are added.
inline constexpr int MajorPump = 0, MinorPump = 15;
inline constexpr int DefaultFlow = 0, MaxPressure = 1, SerialCycle = 2, ValveCycle = 3, ValveMinCycle = 4;
/// Of the pump system itself (0), or of pump 1 to 4 of one that is built from different pumps.
constexpr int MaxFlow(int pump = 0)
{
    return 5 + 2 * pump;
}
constexpr int MaxVoltage(int pump = 0)
{
    return 6 + 2 * pump;
}
constexpr int HeatZone(int zone)
{
    return zone <= 6 ? 29 + zone : 33 + zone;
}
inline constexpr int Wavelength1 = 36, Wavelength2 = 37, PressureOffset = 38, PressureFactor = 39;
} // namespace Preset

/// The set point of a heat zone that has none.
inline constexpr int TemperatureNotSet = -301;

/// Places in `ControlInputs`.
namespace ControlInput {
inline constexpr int StopAll = 1, Start = 2, HoldContinue = 3;
}

} // namespace dv
