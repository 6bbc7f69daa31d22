#include "common/Settings.h"

#include "common/Text.h"

#include <QRegularExpression>

namespace dv {
namespace {

/// One section of the file. A missing key leaves its target at the default.
class Section {
public:
    Section(const formats::IniFile& ini, std::string name) : ini(ini), name(std::move(name)) {}

    QString Text(const std::string& key, const QString& fallback = {}) const
    {
        return ToQString(ini.Text(name, key, fallback.toStdString()));
    }
    void Read(const std::string& key, QString& text) const { text = Text(key, text); }
    void Read(const std::string& key, int& number) const { number = ini.Integer(name, key, number); }
    void Read(const std::string& key, float& number) const { number = ini.Number(name, key, number); }
    void Read(const std::string& key, bool& flag) const { flag = ini.Integer(name, key, flag) == 1; }
    void ReadNonZero(const std::string& key, bool& flag) const { flag = ini.Integer(name, key, flag) != 0; }
    void Read(const std::string& key, QColor& colour) const
    {
        colour = FromStoredColour(ini.Integer(name, key, ToStoredColour(colour)));
    }

    /// Every run of digits names a channel.
    void Read(const std::string& key, Numbered<bool, MaxChannels>& channels) const
    {
        for (const QString& digits : Text(key).split(QRegularExpression("\\D"), Qt::SkipEmptyParts)) {
            if (InRange(digits.toInt(), 1, MaxChannels))
                channels[digits.toInt()] = true;
        }
    }

private:
    const formats::IniFile& ini;
    std::string name;
};

void ReadMainWindow(const Section& section, Settings& settings)
{
    section.Read("DemoVersion", settings.DemoMode);
    section.Read("AlwaysOnTop", settings.AlwaysOnTop);
    section.Read("SolventConfirm", settings.SolventConfirm);
    section.Read("DataPathSelection", settings.DataPathSelection);
    section.Read("AutomaticCSVFile", settings.AutomaticCsvFile);
    section.Read("DefaultCSVSeparator", settings.DefaultCsvSeparator);
    section.Read("DisplayBackgroundColor", settings.DisplayBackgroundColor);
}

void ReadPumps(const Section& section, Settings& settings)
{
    const QString control = section.Text("MajorControl", "Voltage").toUpper();
    if (control == "SERIAL_BRAXTEL")
        settings.MajorControl = PumpControlMode::SerialBraxtel;
    else if (control == "VOLTAGE_BRAXTEL")
        settings.MajorControl = PumpControlMode::VoltageBraxtel;
    section.Read("CTS_SIGNAL", settings.CtsSignal);
    section.Read("CTS_TIMEOUT", settings.CtsTimeout);
    section.Read("OnlineMoving", settings.OnlineMoving);
    section.Read("PressureDimension", settings.PressureUnit);
    section.ReadNonZero("ParameterChange", settings.ParameterChange);
}

void ReadPorts(const formats::IniFile& ini, Settings& settings)
{
    for (int port = 1; port < std::ssize(settings.SerialPorts); ++port) {
        settings.SerialPorts[port] =
            Section(ini, "SerialPorts").Text("COM" + std::to_string(port), "/dev/ttyS" + QString::number(port - 1));
    }
    for (int link = 1; link <= SocketLinkCount; ++link) {
        const QString address = Section(ini, "WinsockPorts").Text("Port" + std::to_string(link));
        settings.SocketLinks[link] = {address.section(',', 0, 0).trimmed(), address.section(',', 1).trimmed()};
    }
}

void ReadInputControl(const Section& section, Settings& settings)
{
    section.Read("DigInStart", settings.DigInStart);
    section.Read("DigInStop", settings.DigInStop);
    section.Read("DigInHoldCont", settings.DigInHoldCont);
    section.Read("ShiftSerialInputs", settings.ShiftSerialInputs);
    section.Read("ShiftSerialOutputs", settings.ShiftSerialOutputs);
    for (std::size_t entry = 1; entry < settings.InputControlInputs.size(); ++entry) {
        section.Read("LoadSeq" + std::to_string(entry), settings.InputControlInputs[entry]);
        section.Read("FilePathSeq" + std::to_string(entry), settings.InputControlFiles[entry]);
    }
}

FunctionKeyAction ReadFunctionKey(const Section& section)
{
    using enum FunctionKeyAction::Operation;
    FunctionKeyAction key;
    section.Read("ValveNumber", key.ValveNumber);
    section.Read("VirtualSwitch", key.VirtualSwitch);
    const QString function = section.Text("Function", "OFF").toUpper();
    key.Function = function == "TOGGLE" ? Toggle : function == "ON" ? On : Off;
    return key;
}

void ReadNames(const formats::IniFile& ini, Settings& settings)
{
    for (int zone = 1; zone <= HeatZoneCount; ++zone) {
        settings.TempZoneNames[zone] =
            Section(ini, "TempZones").Text("Name" + std::to_string(zone), "Zone " + QString::number(zone));
    }
    for (int output = 1; output <= AnalogOutputCount; ++output) {
        settings.AnalogOutputNames[output] =
            Section(ini, "AnalogOutputs")
                .Text("Name" + std::to_string(output), "Analog Output " + QString::number(output));
    }
    for (int channel = 1; channel <= PhysicalChannelCount; ++channel) {
        const char* unit = InRange(channel, 7, 16) ? "°C" : InRange(channel, 17, 26) ? "mV" : "mBq";
        settings.PhysicalChannelUnits[channel] =
            ' ' + Section(ini, "PhysicalChannels").Text(std::to_string(channel) + "Dimension", unit);
    }
}

void ReadCompany(const Section& section, CompanySettings& company)
{
    section.Read("Name", company.Name);
    section.Read("FontName", company.FontName);
    section.Read("FontSize", company.FontSize);
    section.Read("FontBold", company.FontBold);
    section.Read("FontItalic", company.FontItalic);
    section.Read("FontColor", company.FontColor);
}

} // namespace

Settings::Settings(const formats::IniFile& ini)
{
    Section(ini, "System").Read("SerialNo", SystemSerialNo);
    ReadMainWindow({ini, "MainWindow"}, *this);
    ReadPumps({ini, "PUMPS"}, *this);
    ReadPorts(ini, *this);
    ReadInputControl({ini, "DigitalInControl"}, *this);
    Section(ini, "EVENTBOX").Read("Pulselength", PulseLength);

    const Section peakCut(ini, "PeakCut");
    peakCut.Read("ValveNumber", PeakCutValve);
    peakCut.Read("PowerSwitch", PeakCutPowerSwitch);
    peakCut.ReadNonZero("PeakCutMessage", PeakCutMessage);
    FunctionKeys = {ReadFunctionKey({ini, "F7"}), ReadFunctionKey({ini, "F8"}), ReadFunctionKey({ini, "F9"})};

    ReadNames(ini, *this);
    Section(ini, "AnalysisArrangement").Read("Minimized", MinimizedChannels);

    const Section integration(ini, "IntegrationPresets");
    integration.Read("IntegrateInhibit", IntegrateInhibit);
    integration.Read("FilterFactor", IntegrationPresets.FilterFactor);
    integration.Read("SlopeSensitivity", IntegrationPresets.SlopeSensitivity);
    integration.Read("MaxBaselineLevel", IntegrationPresets.MaxBaselineLevel);

    Section(ini, "DemoMode").Read("Chromatogram", DemoChromatogram);
    Section(ini, "DemoMode").Read("UVChannel", DemoUvChannel);
    Section(ini, "VISUALISATION").Read("DisableZoom", DisableZoom);
    ReadCompany({ini, "UserCompany"}, Company);
    Section(ini, "Printer").Read("PdfFolder", PdfFolder);
}

} // namespace dv
