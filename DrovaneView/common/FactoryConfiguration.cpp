#include "common/Configuration.h"
#include "common/DisplayValues.h"

namespace dv {
namespace {

/// Easy to tell apart, on white and on paper.
constexpr QRgb Palette[] = {0x1565C0, 0xD32F2F, 0x2E7D32, 0xEF6C00, 0x7B1FA2,
                            0x00838F, 0xAD1457, 0x6D4C41, 0x546E7A, 0x9E9D24};

QColor PaletteColour(int number)
{
    return Palette[(number - 1) % std::ssize(Palette)];
}

void SetChannels(Configuration& config)
{
    for (int number = 1; number <= MaxChannels; ++number) {
        ChannelProperties& channel = config.ChannelTable[number];
        channel.Name = "Channel " + QString::number(number);
        channel.Dimension = "mV";
        channel.CurrentColor = channel.PrinterColor = PaletteColour(number);
        channel.LastColor = QColor(0xA0A8B0);
    }
    config.ChannelTable[1].Name = "UV Detector";
    config.ChannelTable[1].Dimension = "mAU";
    config.ChannelTable[2].Name = "Radioactivity";
    config.ChannelTable[2].Dimension = "cps";
    config.ChannelTable[UserChannelNumber].Name = "User Channel";
    config.GraphicScaling[2] = 3;
}

void SetPumps(Configuration& config)
{
    for (int number = 1; number <= InterfaceCount; ++number)
        config.SerialDevices[number].Port = number;
    config.SerialDevices[1].Enabled = true;
    config.GradientValves = {false, true, true};
    for (const int system : {Preset::MajorPump, Preset::MinorPump}) {
        float* const presets = &config.PresetValues[system];
        presets[Preset::DefaultFlow] = 1;
        presets[Preset::MaxPressure] = 250;
        presets[Preset::SerialCycle] = 1000;
        presets[Preset::ValveCycle] = 4000;
        presets[Preset::ValveMinCycle] = 100;
        for (int pump = 0; pump <= 4; ++pump) {
            presets[Preset::MaxFlow(pump)] = 40;
            presets[Preset::MaxVoltage(pump)] = 5000;
        }
    }
    config.PresetValues[Preset::Wavelength1] = 254;
    config.PresetValues[Preset::Wavelength2] = 280;
    config.PresetValues[Preset::PressureFactor] = 1;
    for (int zone = 1; zone <= HeatZoneCount; ++zone) {
        config.TemperatureSetpoints[zone] = TemperatureNotSet;
        config.PresetValues[Preset::HeatZone(zone)] = static_cast<float>(TemperatureNotSet);
    }
}

void SetDefaultNames(Configuration& config)
{
    Numbered<QString, MaxValvePositions> positions;
    for (int position = 0; position <= MaxValvePositions; ++position)
        positions[position] = "Position " + QString::number(position);
    config.ValvePositionNames.fill(positions);
    positions[0] = "Not initialized";
    config.DispenserPositionNames.fill(positions);
    for (int number = 1; number < std::ssize(config.DispenserNames); ++number)
        config.DispenserNames[number] = QString("Your name for \"Dispenser %1\"").arg(number);
}

void SetValves(Configuration& config)
{
    for (int board = 1; board <= 8; ++board)
        config.BoardTable[board].I2CAddress = 31 + board;

    const struct {
        const char *Name, *First, *Second;
    } valves[] = {{"Injection Valve", "Load", "Inject"},
                  {"Fraction Valve", "Waste", "Product"},
                  {"Transfer Valve", "Closed", "Open"}};
    for (const auto& [name, first, second] : valves) {
        const int number = ++config.ValveCount;
        config.ValveTable[number] = {.Configured = true, .Address = number};
        config.BoardTable[1].Valves[number] = number;
        config.DeviceDescriptions.ValveFlags[number] = true;
        config.DeviceDescriptions.ValveNames[number] = name;
        config.ValvePositionNames[number][1] = first;
        config.ValvePositionNames[number][2] = second;
    }

    constexpr int FractionValveIndex = 1;
    config.Annotations.Waste = {.Enabled = true, .Text = "Waste", .Valve = FractionValveIndex, .ValvePosition = 0};
    config.Annotations.Fraction = {
        .Enabled = true, .Text = "Fraction", .Valve = FractionValveIndex, .ValvePosition = 1};
    // Fractions take their number from the position of the valve behind the fraction valve.
    config.Annotations.Step = {.Text = "Step", .Valve = FractionValveIndex + 1};
    // The limiter also measures the fractions: without a source none would have a volume, and none be stored.
    config.Limiter = {.ActivationSource = LimiterSettings::Source::Valve,
                      .ActivationValve = FractionValveIndex,
                      .ActivationValvePosition = 1};
}

void SetSolvents(SolventSupplySettings& stock)
{
    for (int solvent = 1; solvent <= SolventCount; ++solvent) {
        stock.Names[solvent] = QString("Solvent ") + QChar('A' + solvent - 1);
        stock.Total[solvent] = stock.Current[solvent] = 1000;
        stock.Percent[solvent] = 100;
    }
    stock.WasteTotal = 5000;
}

void SetColours(Configuration& config)
{
    auto& colours = config.ProgramColours;
    for (int entry = ProgramColour::FirstFunction; entry <= ProgramColour::LastFunction; ++entry)
        colours[entry].Colour = PaletteColour(entry - ProgramColour::PeakWindow);
    colours[ProgramColour::ChromatogramBackground].Colour = Qt::white;
    colours[ProgramColour::AnnotationText].Colour = QColor(0x37474F);
    colours[ProgramColour::PeakWindow].Colour = QColor(0xFFF3C4);
    colours[ProgramColour::SolventA].Colour = QColor(0x4FA3D1);
    colours[ProgramColour::SolventB].Colour = QColor(0x5BB974);
    colours[ProgramColour::SolventC].Colour = QColor(0xE8A33D);
    colours[ProgramColour::SolventD].Colour = QColor(0xB07CC6);
    for (int file = 1; file <= MaxComparedFiles; ++file)
        config.CompareColors[file] = {PaletteColour(file), PaletteColour(file)};
}

void SetDisplayPanel(Configuration& config)
{
    for (int item = 1; item <= DisplayCount; ++item)
        config.DisplayTable[item] = {.ForeColor = QColor(0x5CE68A), .ItemIndex = item};
    int position = 0;
    for (const Display shown :
         {Display::ElapsedTime, Display::PumpStatus, Display::SolventA, Display::SolventB, Display::Flowrate,
          Display::Volume, Display::Pressure, ChannelDisplay(1), ChannelDisplay(2), Display::ValveControl}) {
        DisplayItem& item = config.DisplayTable[static_cast<int>(shown)];
        item.Shown = true;
        item.Position = item.BandIndex = ++position;
    }
}

void SetDiagram(Configuration& config)
{
    config.VisualisationFile = "Preparative HPLC.vis";
    config.Placement(WindowSlot::Visualisation).Open = true;
}

void SetReport(formats::PrintoutSettings& report)
{
    using enum formats::ReportSection;
    for (const auto section :
         {Chromatogram, IntegrationResults, SynthesisResults, Checklist, RunProtocol, ManualOperations})
        report.Set(section, true);
    report.Orientation = formats::PageOrientation::Portrait;
    report.Headline = "DrovaneView Report";
    report.FontName = "Arial";
    report.DrawWidth = 1;
}

} // namespace

Configuration FactoryConfiguration()
{
    Configuration config;
    config.VisualisationColours.fill(Qt::white);
    SetChannels(config);
    SetPumps(config);
    SetDefaultNames(config);
    SetValves(config);
    SetSolvents(config.SolventSupply);
    SetColours(config);
    SetDisplayPanel(config);
    SetDiagram(config);
    SetReport(config.PrintOptions);
    return config;
}

} // namespace dv
