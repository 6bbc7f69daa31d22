#pragma once

#include "common/Limits.h"
#include "formats/IniFile.h"

#include <QColor>
#include <QString>

namespace dv {

enum class PumpControlMode { Adapter = 1, SerialBraxtel, VoltageBraxtel };

struct SocketAddress {
    QString Host;
    QString Port;

    bool Enabled() const { return !Host.isEmpty() && !Port.isEmpty(); }
};

/// What one of the keys F7 to F9 switches; 0 is no device.
struct FunctionKeyAction {
    enum class Operation { Off, On, Toggle };

    int ValveNumber = 0;
    int VirtualSwitch = 0;
    Operation Function = Operation::Off;
};

/// What a printout shows in its header when there is no logo.
struct CompanySettings {
    QString Name = "Tovu";
    QString FontName = "Braggadocio";
    int FontSize = 18;
    bool FontBold = false;
    bool FontItalic = false;
    QColor FontColor{128, 0, 0};
};

/// The peak detection that every new peak window starts with.
struct IntegrationPresetSettings {
    int FilterFactor = 5;
    float SlopeSensitivity = 500;
    float MaxBaselineLevel = 250;
};

/// The hand-edited settings file, read once at start-up. Paths are as written: pass them to ProgramFolder::File.
struct Settings {
    explicit Settings(const formats::IniFile& ini = {});

    QString SystemSerialNo;

    bool DemoMode = false;
    bool AlwaysOnTop = false;
    bool SolventConfirm = false;
    bool DataPathSelection = false;
    bool AutomaticCsvFile = false;
    QString DefaultCsvSeparator = ",";
    QColor DisplayBackgroundColor = Qt::black;

    /// These four are the major pump system's; the minor one always goes through its adapter.
    PumpControlMode MajorControl = PumpControlMode::Adapter;
    bool CtsSignal = false;
    int CtsTimeout = 20;
    bool OnlineMoving = false;
    QString PressureUnit = "bar";
    /// The major pump's manual buttons stay enabled during a run.
    bool ParameterChange = true;

    /// The device of COM1 to COM16.
    Numbered<QString, 16> SerialPorts;
    Numbered<SocketAddress, SocketLinkCount> SocketLinks;

    int DigInStart = 0;
    int DigInStop = 0;
    int DigInHoldCont = 0;
    Numbered<int, 8> InputControlInputs{};
    Numbered<QString, 8> InputControlFiles;
    int ShiftSerialInputs = 4;
    int ShiftSerialOutputs = 10;
    /// Seconds.
    float PulseLength = 0.2f;

    int PeakCutValve = 0;
    int PeakCutPowerSwitch = 0;
    bool PeakCutMessage = false;
    /// F7, F8 and F9.
    std::array<FunctionKeyAction, 3> FunctionKeys;

    Numbered<QString, HeatZoneCount> TempZoneNames;
    Numbered<QString, AnalogOutputCount> AnalogOutputNames;
    /// Each with a blank in front, ready to follow a number.
    Numbered<QString, PhysicalChannelCount> PhysicalChannelUnits;

    /// Channels whose analysis window stays minimised.
    Numbered<bool, MaxChannels> MinimizedChannels{};
    Numbered<bool, MaxChannels> IntegrateInhibit{};
    IntegrationPresetSettings IntegrationPresets;

    QString DemoChromatogram;
    int DemoUvChannel = 1;
    bool DisableZoom = false;
    CompanySettings Company;
    QString PdfFolder;
};

} // namespace dv
