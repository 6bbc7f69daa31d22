#pragma once

#include "devices/LampCheck.h"
#include "security/LoginPrompt.h"
#include "setup/ui/Controls.h"
#include "setup/ui/SetupPage.h"

#include <map>

namespace dv::setup {

/// What the pump, the heat zones and the detector are told after start-up and after every save.
class PresetsPage : public SetupPage {
public:
    PresetsPage(Configuration& config, const QString& pressureUnit, BoardLibrary& board,
                const devices::BoardVersions& versions, devices::LampCheck& lamp, security::LoginPrompt& login);

    void Fill() override;
    void CopyBack() override;

private:
    void AddPreset(QGridLayout& fields, int preset, const QString& label, const QString& unit);
    QWidget* MakePumpSystem(const QString& pressureUnit);
    QWidget* MakeDifferentPumps(int system);
    QWidget* MakePressureDisplay(const QString& pressureUnit);
    QWidget* MakeDetector();
    QWidget* MakeTemperatures();
    /// False when the board has no statistics of a UV lamp.
    bool ShowLampStatistics();
    void ResetLampStatistics();

    Configuration& config;
    BoardLibrary& board;
    const devices::BoardVersions& versions;
    devices::LampCheck& lamp;
    security::LoginPrompt& login;
    /// By their places in `PresetValues`.
    std::map<int, NumberEdit*> boxes;
    QCheckBox* gradientValves = nullptr;
    Numbered<QWidget*, 2> differentPumps{};
    QLabel* statistics = nullptr;
    QPushButton* reset = nullptr;
};

} // namespace dv::setup
