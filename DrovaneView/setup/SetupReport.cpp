#include "setup/SetupReport.h"

#include "common/DeviceNames.h"
#include "method/Names.h"
#include "setup/ReportSheet.h"
#include "setup/ReportValues.h"
#include "setup/SetupLists.h"

namespace dv::setup {
namespace {

constexpr ItemColumns Standard, LeftHalf{0.12, 0.34, 0.525}, RightHalf{0.53, 0.75};
/// The last line after which a section with a short beginning still starts on the same page.
constexpr int UsualRoom = 50;

QString Label(const char* text, int number)
{
    return text + QString::number(number) + ' ';
}

void PrintCommunication(ReportSheet& sheet, const Configuration& config)
{
    sheet.SectionBand("Communication", 0.44, 2);
    int number = 0;
    for (const char* name : {"Major Pump System", "Minor Pump System", "Autosampler", "UV-Detector", "Collector",
                             "Solvent Cooler", "Serial Event Box"})
        sheet.NextItem(name, InterfaceValue(config.SerialDevices[++number]));
    ++sheet.Line;
    for (number = 1; number <= MaxDispensers; ++number)
        sheet.NextItem(Label("Dispenser ", number), DispenserValue(config.DispenserTable[number]),
                       {.LeaderDrop = 0.01});

    sheet.Line += config.ValveCount > 0 ? 2 : 3;
    for (number = 1; number <= config.ValveCount; ++number) {
        const ValveConfig& valve = config.ValveTable[number];
        sheet.Item(QString("Valve %1 ( %2 Positions ) ").arg(number).arg(valve.Positions), ValveValue(valve));
        if (++sheet.Line > ReportSheet::LastLine)
            sheet.PageBreak(ReportSheet::FirstListLine);
    }

    const auto inputs = {"Control Input STOP ", "Control Input START ", "Control Input HOLD/CONT "};
    if (sheet.Line + std::ssize(inputs) > ReportSheet::LastLine)
        sheet.PageBreak(ReportSheet::FirstListLine);
    number = 0;
    for (const char* label : inputs)
        sheet.NextItem(label, ControlInputValue(config.ControlInputs[++number]));
}

void PrintPumpSystem(ReportSheet& sheet, const Configuration& config, const QString& pressureUnit, bool major)
{
    const QString system = major ? "Major Pump " : "Minor Pump ";
    const ItemColumns& columns = major ? LeftHalf : RightHalf;
    const auto presets = std::span(config.PresetValues).subspan(major ? Preset::MajorPump : Preset::MinorPump);
    const auto number = [&](const char* label, int preset, const QString& unit) {
        sheet.NextItem(system + label, FormatRegional(presets[preset]) + "  " + unit, columns);
    };
    const auto flag = [&](const char* label, const Numbered<bool, 2>& flags) {
        sheet.NextItem(system + label, flags[major ? 1 : 2] ? "Enabled" : "Disabled", columns);
    };
    sheet.NextItem(major ? "Major Pump Flowrate " : "Minor Pump Flowrate",
                   FormatInvariant(presets[Preset::DefaultFlow], "0.00") + "  ml/min", columns);
    number("Max. Pressure ", Preset::MaxPressure, pressureUnit);
    number("Serial Cycle ", Preset::SerialCycle, "ms");
    number("Valve Cycle ", Preset::ValveCycle, "ms");
    number("Valve Min. Cycle ", Preset::ValveMinCycle, "ms");
    number("Max. Flowrate ", Preset::MaxFlow(), "ml/min");
    number("Max. Voltage ", Preset::MaxVoltage(), "mV");
    flag("Gradient Valves ", config.GradientValves);
    flag("Different Pumps ", config.DifferentPumps);
}

void PrintPresets(ReportSheet& sheet, const Configuration& config, const QString& pressureUnit)
{
    constexpr int LinesNeeded = 22, ZonesPerColumn = 4;
    const auto& presets = config.PresetValues;
    sheet.RoomTest(ReportSheet::LastLine - LinesNeeded);
    sheet.SectionBand("Presets", 0.48, 2);
    const int top = sheet.Line;
    for (const bool major : {true, false}) {
        sheet.Line = top;
        PrintPumpSystem(sheet, config, pressureUnit, major);
    }

    const auto heatZone = [&](int zone, const ItemColumns& columns) {
        sheet.Item(Label("Temperature Heatzone", zone), FormatRegional(presets[Preset::HeatZone(zone)]) + " °C",
                   columns);
    };
    ++sheet.Line;
    for (int zone = 1; zone <= ZonesPerColumn; ++zone) {
        ++sheet.Line;
        heatZone(zone, LeftHalf);
        heatZone(zone + ZonesPerColumn, RightHalf);
    }
    sheet.Line += 2;
    sheet.Item("Pressure Display Offset ",
               FormatInvariant(presets[Preset::PressureOffset], "0.00") + "  " + pressureUnit, LeftHalf);
    sheet.Item("Pressure Display Factor ", FormatInvariant(presets[Preset::PressureFactor], "0.00"), RightHalf);
    sheet.Line += 2;
    sheet.Item("UV Detector Wavelength 1 ", FormatRegional(presets[Preset::Wavelength1]) + "  nm", LeftHalf);
    sheet.Item("UV Detector Wavelength 2 ", FormatRegional(presets[Preset::Wavelength2]) + "  nm", RightHalf);
}

void PrintLimiter(ReportSheet& sheet, const LimiterSettings& limiter)
{
    sheet.RoomTest(51);
    sheet.SectionBand("Limiter", 0.48, 3);
    sheet.Item("Limiter Activation ", LimiterActivationValue(limiter));
    sheet.NextItem("Limiter Output ", LimiterOutputValue(limiter));
    sheet.NextItem("Limiter Value ", LimitValue(limiter));
}

void PrintAnnotations(ReportSheet& sheet, const AnnotationSettings& annotations)
{
    sheet.RoomTest(47);
    sheet.SectionBand("Annotation", 0.46, 3);
    sheet.Item("Waste Annotation Text ", AnnotationTextValue("Waste", annotations.Waste, false));
    sheet.NextItem("Fraction Annotation Text ", AnnotationTextValue("Fraction", annotations.Fraction, true));
    sheet.NextItem("Step Annotation Text ", AnnotationTextValue("Step", annotations.Step, true));
    ++sheet.Line;
    sheet.NextItem("Waste Annotation Device ", AnnotationDeviceValue(annotations.Waste));
    sheet.NextItem("Fraction Annotation Device ", AnnotationDeviceValue(annotations.Fraction));
    sheet.NextItem("Step Annotation Device ", StepDeviceValue(annotations.Step));
}

void PrintDescriptions(ReportSheet& sheet, const Configuration& config)
{
    sheet.RoomTest(UsualRoom);
    sheet.SectionBand("User Defined Device Descriptions", 0.35, 2);
    const auto list = [&](const char* label, int count, auto userName) {
        for (int number = 1; number <= count; ++number) {
            if (const std::optional<QString> name = userName(config, number)) {
                sheet.NextItem(Label(label, number), *name);
                sheet.BreakAfterLastLine();
            }
        }
    };
    list("Digital Output ", DigitalOutputCount, UserOutputName);
    list("Digital Input ", DigitalInputCount, UserInputName);
    list("Serial controlled Valve ", config.ValveCount, UserValveName);
}

void PrintUserChannel(ReportSheet& sheet, const Configuration& config)
{
    const UserChannelDefinition& channel = config.UserChannel;
    sheet.RoomTest(UsualRoom);
    sheet.SectionBand("User Defined Channel", 0.40, 3);
    QString expression = "X = " + SourceName(config, channel.Sources[1]);
    for (std::size_t k = 1; k < channel.Operations.size(); ++k) {
        if (channel.Operations[k] > UserChannelDefinition::Operation::None)
            expression += method::OperatorText(channel.Operations[k]) + SourceName(config, channel.Sources[k + 1]);
    }
    sheet.Item("User Defined Channel ", expression);

    const auto term = [&](int k) { return FormatInvariant(channel.Coefficients[k], CoefficientPattern); };
    ++sheet.Line;
    sheet.Text(0.35,
               QString("X = X + (%1) + (%2 * X) + (%3 * X²) + (%4 * 1/X)").arg(term(1), term(2), term(3), term(4)),
               false);
}

void PrintDeadTimes(ReportSheet& sheet, const Configuration& config)
{
    const DeadTimeSettings& times = config.DeadTimes;
    sheet.RoomTest(UsualRoom);
    sheet.SectionBand("Dead Time / Dead Volume", 0.382, 3);
    bool anyListed = false;
    const auto list = [&](const QString& label, const DeadTimeEntry& entry, int advance = 1) {
        if (const QString value = DeadTimeValue(entry); !value.isEmpty()) {
            sheet.Line += advance;
            sheet.Item(label, value);
            anyListed = true;
        }
    };
    list("Serial controlled Collector ", times.Collector, 0);
    for (int valve = 1; valve <= config.ValveCount; ++valve)
        list(Label("Serial controlled Valve ", valve), times.Valves[valve]);
    for (int output = 1; output <= DigitalOutputCount; ++output)
        list(Label("Digital Output ", output), times.Outputs[output]);
    list("Auxiliary Output ", times.Aux);
    if (!anyListed)
        sheet.Text(Standard.Label, "No Time or Volume configured", true);
}

void PrintLockings(ReportSheet& sheet, const ValveLockingRules& rules)
{
    sheet.RoomTest(UsualRoom);
    sheet.SectionBand("Valve Locking", 0.43, 3);
    if (rules.empty())
        sheet.Text(Standard.Label, "No Valve Locking configured", true);
    const QString wording = "If Valve %1 is in Position %2 then not Valve %3 in Position %4";
    for (const ValveLockingRule& rule : rules) {
        sheet.Text(Standard.Label, wording.arg(rule.Valve1).arg(rule.Position1).arg(rule.Valve2).arg(rule.Position2),
                   false);
        ++sheet.Line;
    }
}

void PrintChannels(ReportSheet& sheet, const Configuration& config)
{
    sheet.RoomTest(UsualRoom);
    sheet.SectionBand("Channel Properties", 0.43, 2);
    for (int number = 1; number <= MaxChannels; ++number) {
        const ChannelProperties& channel = config.ChannelTable[number];
        sheet.NextItem(Label("Channel ", number),
                       channel.Name + "   , [" + channel.Dimension +
                           "] , Offset: " + FormatRegional(channel.Offset, "0.0000") +
                           " , Factor: " + FormatRegional(channel.Factor, "0.0000") + " )",
                       {.LeaderEnd = 0.22});
        sheet.BreakAfterLastLine();
    }
}

} // namespace

void PrintSetup(const Configuration& config, const Settings& settings, Date today, Printer& printer, ErrorLog& errors)
{
    const auto paint = [&](Page& page) {
        ReportSheet sheet(page, today, ToQString(config.PrintOptions.HeaderLogo), settings.Company);
        PrintCommunication(sheet, config);
        PrintPresets(sheet, config, settings.PressureUnit);
        PrintLimiter(sheet, config.Limiter);
        PrintAnnotations(sheet, config.Annotations);
        PrintDescriptions(sheet, config);
        PrintUserChannel(sheet, config);
        PrintDeadTimes(sheet, config);
        PrintLockings(sheet, config.ValveLockings);
        PrintChannels(sheet, config);
        return sheet.Finish();
    };
    if (const Status status = printer.Print({ExeName() + " Setup Configuration", paint}); !status)
        errors.Report("Printer Error", "ModSetup - PrintSetup", status.Error());
}

} // namespace dv::setup
