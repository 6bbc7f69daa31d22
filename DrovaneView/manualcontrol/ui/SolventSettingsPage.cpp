#include "manualcontrol/ui/SolventSettingsPage.h"

#include "common/Text.h"
#include "common/ui/Widgets.h"

namespace dv::manualcontrol {
namespace {

NumberEdit* MakeVolumeBox(const QString& name)
{
    return Named<NumberEdit>(name, "0.0");
}

QSpinBox* MakeLevelBox(const QString& name)
{
    auto* box = Named<QSpinBox>(name);
    box->setRange(1, 100);
    box->setSuffix(" %");
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

SolventSettingsPage::SolventSettingsPage(SolventStock& stock, std::function<void()> changed)
    : stock(stock), changed(std::move(changed)), totalHead(Named<QLabel>("lblUnit")), currentHead(new QLabel),
      warns(Named<QCheckBox>("WarningCheck", "Acoustic Warning at")), stops(Named<QCheckBox>("StopCheck")),
      warningLevel(MakeLevelBox("WarningUpDown")), stopLevel(MakeLevelBox("StopUpDown")),
      stopMode(Named<QComboBox>("SolvStopCombo"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(MakeVolumes());
    layout->addSpacing(6);
    layout->addLayout(MakeLevels());
    layout->addSpacing(6);
    layout->addLayout(MakeButtons());
}

QLayout* SolventSettingsPage::MakeVolumes()
{
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->addWidget(new QLabel("Name"), 0, 1);
    grid->addWidget(totalHead, 0, 2, Qt::AlignRight);
    grid->addWidget(currentHead, 0, 3, Qt::AlignRight);
    const auto add = [&](int line, QWidget* name, const Row& row) {
        grid->addWidget(name, line, 1);
        grid->addWidget(row.Total, line, 2);
        grid->addWidget(row.Current, line, 3);
    };
    for (int solvent = 1; solvent <= SolventCount; ++solvent) {
        Row& row = bottles[solvent];
        row = {Named<QLineEdit>(Indexed("txtSolventName", solvent)), MakeVolumeBox(Indexed("txtTotalVolume", solvent)),
               MakeVolumeBox(Indexed("txtActualVolume", solvent))};
        row.Name->setMaxLength(SolventStock::MaxNameLength);
        grid->addWidget(new QLabel(QChar('A' + solvent - 1)), solvent, 0);
        add(solvent, row.Name, row);
    }
    waste = {nullptr, MakeVolumeBox("txtTotalWaste"), MakeVolumeBox("txtActualWaste")};
    add(SolventCount + 1, new QLabel(" Waste"), waste);
    return grid;
}

QLayout* SolventSettingsPage::MakeLevels()
{
    stopMode->addItems({"Stop all", "Hold with Pump stop"});
    stops->setToolTip("Stop when a bottle is this low, or the waste has only this much room left");
    auto* stopAt = new QLabel("at");
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->addWidget(warns, 0, 0, 1, 3);
    grid->addWidget(warningLevel, 0, 3);
    grid->addWidget(stops, 1, 0);
    grid->addWidget(stopMode, 1, 1);
    grid->addWidget(stopAt, 1, 2);
    grid->addWidget(stopLevel, 1, 3);
    return grid;
}

QLayout* SolventSettingsPage::MakeButtons()
{
    unit = MakeButton("cmdUnitChange", {}, {}, [this] {
        stock.SwitchUnit();
        FillVolumes();
        changed();
    });
    unit->setToolTip("Switch between millilitres and litres");
    auto* row = new QHBoxLayout;
    row->addWidget(unit);
    row->addStretch();
    row->addWidget(MakeButton("cmdRefill", "Refill all", "view-refresh", [this] { Refill(); }));
    row->addWidget(MakeButton("cmdSave", "Save", "document-save", [this] { Save(); }));
    return row;
}

void SolventSettingsPage::Fill()
{
    const SolventSupplySettings& supply = stock.Supply();
    for (int solvent = 1; solvent <= SolventCount; ++solvent)
        bottles[solvent].Name->setText(Trim(supply.Names[solvent]));
    warns->setChecked(supply.WarningEnabled);
    warningLevel->setValue(supply.WarningLevel);
    stops->setChecked(supply.StopEnabled);
    stopLevel->setValue(supply.StopLevel);
    stopMode->setCurrentIndex(supply.StopMode == SolventStopMode::StopAll ? 0 : 1);
    FillVolumes();
}

void SolventSettingsPage::FillVolumes()
{
    const bool litres = stock.ShowsLitres();
    unit->setText(litres ? "[ l ]" : "[ ml ]");
    totalHead->setText(litres ? "Total [l]" : "Total [ml]");
    currentHead->setText(litres ? "Current [l]" : "Current [ml]");

    const SolventSupplySettings& supply = stock.Supply();
    for (int solvent = 1; solvent <= SolventCount; ++solvent) {
        ShowVolume(*bottles[solvent].Total, supply.Total[solvent]);
        ShowVolume(*bottles[solvent].Current, supply.Current[solvent]);
    }
    ShowVolume(*waste.Total, supply.WasteTotal);
    ShowVolume(*waste.Current, supply.WasteCurrent);
}

void SolventSettingsPage::FollowStock()
{
    const auto follow = [this](NumberEdit& box, float millilitres) {
        if (!box.isModified() && !box.hasFocus())
            ShowVolume(box, millilitres);
    };
    const SolventSupplySettings& supply = stock.Supply();
    for (int solvent = 1; solvent <= SolventCount; ++solvent)
        follow(*bottles[solvent].Current, supply.Current[solvent]);
    follow(*waste.Current, supply.WasteCurrent);
}

void SolventSettingsPage::ShowVolume(NumberEdit& box, float millilitres)
{
    box.SetValue(millilitres * stock.UnitFactor());
}

float SolventSettingsPage::VolumeIn(const NumberEdit& box, float stored) const
{
    return box.isModified() || box.IsEdited() ? ParseNumber(box.text()) / stock.UnitFactor() : stored;
}

void SolventSettingsPage::Save()
{
    SolventSupplySettings edited = stock.Supply();
    for (int solvent = 1; solvent <= SolventCount; ++solvent) {
        edited.Names[solvent] = bottles[solvent].Name->text();
        edited.Total[solvent] = VolumeIn(*bottles[solvent].Total, edited.Total[solvent]);
        edited.Current[solvent] = VolumeIn(*bottles[solvent].Current, edited.Current[solvent]);
    }
    edited.WasteTotal = VolumeIn(*waste.Total, edited.WasteTotal);
    edited.WasteCurrent = VolumeIn(*waste.Current, edited.WasteCurrent);
    edited.WarningEnabled = warns->isChecked();
    edited.WarningLevel = warningLevel->value();
    edited.StopEnabled = stops->isChecked();
    edited.StopLevel = stopLevel->value();
    edited.StopMode = static_cast<SolventStopMode>(stopMode->currentIndex());
    stock.Save(edited);
    Fill();
    changed();
}

void SolventSettingsPage::Refill()
{
    Numbered<float, SolventCount> capacities{};
    for (int solvent = 1; solvent <= SolventCount; ++solvent) {
        capacities[solvent] = VolumeIn(*bottles[solvent].Total, stock.Supply().Total[solvent]);
        ShowVolume(*bottles[solvent].Current, capacities[solvent]);
    }
    ShowVolume(*waste.Current, 0);
    stock.Refill(capacities);
    changed();
}

} // namespace dv::manualcontrol
