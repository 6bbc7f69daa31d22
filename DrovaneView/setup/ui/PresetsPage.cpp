#include "setup/ui/PresetsPage.h"

#include <QTabWidget>

namespace dv::setup {
namespace {

constexpr int Major = 1, Minor = 2;
constexpr int PumpsInSystem = 4;

bool CanResetLamp(const devices::BoardVersions& versions)
{
    return versions.BoardLibraryVersion > 2.212f && versions.BoardFirmwareVersion >= 3.07f;
}

} // namespace

PresetsPage::PresetsPage(Configuration& config, const QString& pressureUnit, BoardLibrary& board,
                         const devices::BoardVersions& versions, devices::LampCheck& lamp, security::LoginPrompt& login)
    : config(config), board(board), versions(versions), lamp(lamp), login(login)
{
    auto* columns = new QHBoxLayout;
    columns->setSpacing(10);
    columns->addLayout(MakeColumn({MakePumpSystem(pressureUnit), MakePressureDisplay(pressureUnit)}), 1);
    columns->addLayout(MakeColumn({MakeDetector(), MakeDifferentPumps(Major), MakeDifferentPumps(Minor)}), 1);
    columns->addLayout(MakeColumn({MakeTemperatures()}), 1);
    SetContent(*this, columns);
}

void PresetsPage::AddPreset(QGridLayout& fields, int preset, const QString& label, const QString& unit)
{
    boxes[preset] = Named<NumberEdit>(Indexed("txtPreset", preset));
    AddField(fields, label, boxes[preset], unit);
}

QWidget* PresetsPage::MakePumpSystem(const QString& pressureUnit)
{
    QGridLayout* fields = MakeFields();
    AddPreset(*fields, Preset::DefaultFlow, "Default Flowrate", "ml/min");
    AddPreset(*fields, Preset::MaxPressure, "Max. Pressure", pressureUnit);
    AddPreset(*fields, Preset::SerialCycle, "Serial Cycle", "ms");
    AddPreset(*fields, Preset::ValveCycle, "Mix Cycle Factor", "ms");
    AddPreset(*fields, Preset::ValveMinCycle, "Valve Min. Cycle", "ms");
    AddPreset(*fields, Preset::MaxFlow(), "Max. Flowrate", "ml/min");
    AddPreset(*fields, Preset::MaxVoltage(), "Max. Voltage", "mV");
    gradientValves = Named<QCheckBox>(Indexed("chkGradientValves", Major), "Gradient Valves");
    connect(gradientValves, &QCheckBox::toggled, this, [this](bool on) { config.GradientValves[Major] = on; });
    fields->addWidget(gradientValves, fields->rowCount(), 0, 1, 3);
    return MakeCard("HPLC Pump System", fields);
}

QWidget* PresetsPage::MakeDifferentPumps(int system)
{
    const int first = system == Major ? Preset::MajorPump : Preset::MinorPump;
    auto* pumps = Named<QTabWidget>(Indexed("tabDiffPump", system));
    pumps->setDocumentMode(true);
    for (int pump = 1; pump <= PumpsInSystem; ++pump) {
        QGridLayout* fields = MakeFields();
        AddPreset(*fields, first + Preset::MaxFlow(pump), "Max. Flowrate", "ml/min");
        AddPreset(*fields, first + Preset::MaxVoltage(pump), "Max. Voltage", "mV");
        auto* tab = new QWidget;
        tab->setLayout(fields);
        // The minor system's values are only shown.
        tab->setEnabled(system == Major);
        pumps->addTab(tab, "Pump" + QString::number(pump));
    }
    const QString name = system == Major ? "Major Pump System" : "Minor Pump System";
    differentPumps[system] = MakeCard(name + ": Different Pumps", MakeColumn({pumps}));
    differentPumps[system]->setObjectName(Indexed("DiffPumpsContainer", system));
    return differentPumps[system];
}

QWidget* PresetsPage::MakePressureDisplay(const QString& pressureUnit)
{
    QGridLayout* fields = MakeFields();
    AddPreset(*fields, Preset::PressureOffset, "Offset", pressureUnit);
    AddPreset(*fields, Preset::PressureFactor, "Factor", {});
    return MakeCard("Pressure Display", fields);
}

QWidget* PresetsPage::MakeDetector()
{
    QGridLayout* fields = MakeFields();
    AddPreset(*fields, Preset::Wavelength1, "Wavelength 1", "nm");
    statistics = Named<QLabel>("lblS3245GLP");
    reset = MakeButton("cmdResetUVParameters", "Reset Parameters", "edit-reset", [this] { ResetLampStatistics(); });
    auto* column = new QVBoxLayout;
    column->addLayout(fields);
    column->addSpacing(6);
    column->addWidget(MakeHeading("UV GLP Parameter:"));
    column->addWidget(statistics);
    column->addLayout(MakeRow({reset}));
    return MakeCard("UV Detector", column);
}

QWidget* PresetsPage::MakeTemperatures()
{
    QGridLayout* fields = MakeFields();
    for (int zone = 1; zone <= HeatZoneCount; ++zone)
        AddPreset(*fields, Preset::HeatZone(zone), "Heatzone " + QString::number(zone), "°C");
    return MakeCard("Temperature", fields);
}

void PresetsPage::Fill()
{
    for (const auto& [preset, box] : boxes)
        box->SetValue(config.PresetValues[preset]);
    gradientValves->setChecked(config.GradientValves[Major]);
    for (const int system : {Major, Minor})
        differentPumps[system]->setVisible(config.DifferentPumps[system]);
    reset->setToolTip(CanResetLamp(versions)
                          ? "Reset GLP Parameters (runtime, ignitions etc.) for UV detector"
                          : "Reset GLP Parameters not available for DLL Version < 2.2.13 or FW < 3.07");
    reset->setEnabled(ShowLampStatistics() && CanResetLamp(versions));
}

void PresetsPage::CopyBack()
{
    for (const auto& [preset, box] : boxes)
        TakeEdited(*box, config.PresetValues[preset]);
}

bool PresetsPage::ShowLampStatistics()
{
    const devices::LampData data = lamp.CheckUvLamp(false);
    const bool known = data.Kind == devices::DetectorGlpKind::Uv;
    statistics->setText(known ? QString("Runtime  :  %1 h %2 m\nIgnitions  :  %3\nEnergy     :  %4 %")
                                    .arg(data.DetectorHours)
                                    .arg(data.DetectorMinutes)
                                    .arg(data.UvLampIgnitions)
                                    .arg(data.UvLampEnergy)
                              : "Runtime  :  ---\nIgnitions  :  ---\nEnergy     :  --- ");
    return known;
}

void PresetsPage::ResetLampStatistics()
{
    login.ShowLogin("Reset UV parameters", security::LoginState::EnterServicePassword, this,
                    [this](const security::LoginOutcome& outcome) {
                        if (!outcome.LoginPassed)
                            return;
                        board.ResetUVDetGLPParameter();
                        ShowLampStatistics();
                    });
}

} // namespace dv::setup
