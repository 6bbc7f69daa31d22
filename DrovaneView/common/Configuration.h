#pragma once

#include "common/InstrumentRecords.h"
#include "common/RecentFiles.h"
#include "formats/MethodRecords.h"
#include "formats/PrintoutSettings.h"

#include <QColor>
#include <QRect>

namespace dv {

struct ChannelProperties {
    /// The channel's analysis window is shown.
    bool Active = false;
    QString Name;
    float Factor = 1;
    float Offset = 0;
    QString Dimension;
    QColor CurrentColor = Qt::black, LastColor = Qt::gray, PrinterColor = Qt::black;
    float TimeMin = 0, TimeMax = 10;
    float YMin = 0, YMax = 1000;
    bool AutoScaling = true, AutoTimeScaling = true;
    bool ShowGradient = true, ShowPeakwindows = true, ShowAnnotations = true, ShowLastChrom = false;
    bool ShowElapsedTimeLine = true;

    /// The physical value of a raw point.
    float Scaled(float raw) const { return raw * Factor + Offset; }
    bool operator==(const ChannelProperties&) const = default;
};

/// An item of the display panel.
struct DisplayItem {
    bool Shown = false;
    QColor ForeColor{0, 255, 0};
    int ItemIndex = 0;
    int BandIndex = 0;
    /// Its place on the panel, from 1.
    int Position = 0;
    bool NewRow = false;
    /// Pixels.
    int Width = 0;

    bool operator==(const DisplayItem&) const = default;
};

enum class WindowSlot {
    Main = 1,
    DataSystem,
    PeakDetection,
    Visualisation,
    RunningTable,
    SolventSupply = 7,
    EventBox,
    RunProtocol,
    SerialMonitor,
    PeakResults,
    Dispenser,
    Temperature,
    Voltage,
    SequenceEditor,
    CompareHistory,
};

struct WindowPlacement {
    bool Open = false;
    /// Pixels; empty until the window has been shown once.
    QRect Geometry;

    bool operator==(const WindowPlacement&) const = default;
};

struct ColourEntry {
    /// The item is drawn.
    bool Flag = true;
    QColor Colour = Qt::black;

    bool operator==(const ColourEntry&) const = default;
};

/// Places in `ProgramColours`.
namespace ProgramColour {
enum : int {
    ChromatogramBackground,
    AnnotationText,
    PeakWindow,
    /// One place for each of the method's functions, at `OfFunction`.
    FirstFunction,
    LastFunction = FirstFunction + formats::FunctionCount - 1,
    SolventA,
    SolventB,
    SolventC,
    SolventD,
    DisplayBackground,
};

/// The functions keep the order of their codes, except that Valve Position stands before Display Information.
constexpr int SwapValveAndInformation(int code)
{
    constexpr int information = static_cast<int>(formats::TimeTableFunction::DisplayInformation);
    constexpr int valve = static_cast<int>(formats::TimeTableFunction::ValvePosition);
    return code == information ? valve : code == valve ? information : code;
}

/// The place of `function` among `FirstFunction` to `LastFunction`; none for a code that is no function.
constexpr std::optional<int> OfFunction(formats::TimeTableFunction function)
{
    if (!formats::IsFunction(function))
        return std::nullopt;
    return FirstFunction - 1 + SwapValveAndInformation(static_cast<int>(function));
}

/// The function whose place `entry` is, for `FirstFunction` to `LastFunction`.
constexpr formats::TimeTableFunction FunctionAt(int entry)
{
    return static_cast<formats::TimeTableFunction>(SwapValveAndInformation(entry - FirstFunction + 1));
}
} // namespace ProgramColour

struct CompareColor {
    QColor DisplayColor = Qt::black, PrinterColor = Qt::black;

    bool operator==(const CompareColor&) const = default;
};

struct ScalingLimit {
    /// Places in `ScalingLimits`; the report shares the reconstruction's.
    static constexpr int Reconstruction = 1, Compare = 2;

    bool AutoSize = true;
    float TimeEnd = 10, TimeStart = 0, ValueMax = 1000, ValueMin = 0;

    bool operator==(const ScalingLimit&) const = default;
};

enum class Arrangement { Cascade, TileHorizontally, TileVertically, ShowChannel };

/// Places in `FolderPaths`: the folders that the file dialogs were last in.
namespace FolderOf {
inline constexpr int ControlFiles = 1, Editor = 2, Reconstruction = 4, Integration = 5, Results = 6, Sequences = 7,
                     Compare = 8;
}

/// Everything that the setup file holds. ConfigurationStore loads and saves it.
struct Configuration {
    // The instrument
    /// 1 to 7 are the Braxtel interfaces.
    Numbered<SerialDeviceConfig, 20> SerialDevices;
    Numbered<DispenserConfig, MaxDispensers> DispenserTable;
    /// The digital input bound to each ControlInput; 0 or less is none.
    Numbered<int, 10> ControlInputs{};
    int ValveCount = 0;
    Numbered<ValveConfig, MaxValves> ValveTable;
    Numbered<BoardDefinition, MaxValveBoards> BoardTable;
    ValveLockingRules ValveLockings;
    std::array<float, 51> PresetValues{};
    /// Of the major (1) and the minor (2) pump system.
    Numbered<bool, 2> GradientValves{}, DifferentPumps{};
    LimiterSettings Limiter;
    AnnotationSettings Annotations;
    DeadTimeSettings DeadTimes;
    UserChannelDefinition UserChannel;
    Numbered<ChannelProperties, MaxChannels> ChannelTable;
    /// The stored mark; ConfigurationStore knows whether it still holds.
    bool ValidatedFlag = false;

    // Names
    DeviceDescriptionSet DeviceDescriptions;
    Numbered<Numbered<QString, MaxValvePositions>, MaxValves> ValvePositionNames;
    Numbered<bool, 8> DispenserNameFlags{};
    Numbered<QString, 8> DispenserNames;
    Numbered<Numbered<QString, MaxValvePositions>, 8> DispenserPositionNames;

    // What the devices were last told
    /// mV.
    Numbered<int, AnalogOutputCount> DacValues{};
    /// °C.
    Numbered<int, HeatZoneCount> TemperatureSetpoints{};
    SolventSupplySettings SolventSupply;

    // The look
    Numbered<DisplayItem, 50> DisplayTable;
    Numbered<WindowPlacement, 50> WindowTable;
    Numbered<bool, 50> ToolbarButtonHidden{};
    std::array<ColourEntry, 41> ProgramColours;
    Numbered<CompareColor, MaxComparedFiles> CompareColors;
    /// 1 to 27 the physical channels, 28 and 29 the flow controller's target and actual flow, 30 to 37 the outputs.
    Numbered<QColor, 40> VisualisationColours;
    Numbered<ScalingLimit, 5> ScalingLimits;
    /// Only word 2 is read: 3 makes "mAU" the unit of channel 11, anything else "%".
    std::array<std::int16_t, 28> GraphicScaling{};
    Arrangement WindowArrangement = Arrangement::TileHorizontally;
    bool ElapsedTimeInMinutes = false;

    // Habits
    bool ManualSampleIdEnabled = false;
    /// By function code: the editor does not offer the function.
    Numbered<bool, 30> FunctionDisable{};
    formats::PrintoutSettings PrintOptions;
    /// Each ends in "/" or is empty; see ProgramFolder::DataFolderOr.
    Numbered<QString, 20> FolderPaths;
    RecentFileList ControlFileHistory, EditorFileHistory, SequenceEditorHistory, ReconstructionHistory,
        IntegrationHistory;
    QString VisualisationFile;
    QString LastResultFile;

    WindowPlacement& Placement(WindowSlot slot) { return WindowTable[static_cast<std::size_t>(slot)]; }
    bool IsOpen(WindowSlot slot) const { return WindowTable[static_cast<std::size_t>(slot)].Open; }
    bool operator==(const Configuration&) const = default;
};

/// A new instrument: three valves, the major pump, named channels, colours and a filled display panel.
Configuration FactoryConfiguration();

} // namespace dv
