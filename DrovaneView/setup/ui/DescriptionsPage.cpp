#include "setup/ui/DescriptionsPage.h"

#include "common/Text.h"
#include "setup/SetupLists.h"
#include "setup/ui/Controls.h"

namespace dv::setup {

/// The names of one kind of device, one device a tab. Every edit is in the records at once.
class DescriptionGroup : public QGroupBox {
public:
    struct Records {
        std::span<bool> Flags;
        std::span<QString> Names;
        /// Empty for devices without positions.
        std::span<Numbered<QString, MaxValvePositions>> PositionNames{};
        std::function<int(int device)> PositionsOf{};
    };

    /// `kind` is the middle of the controls' names.
    DescriptionGroup(const QString& title, const QString& kind, Records edited)
        : QGroupBox(title), records(std::move(edited)), name(MakeTextBox("txtDescription" + kind, NameLength))
    {
        tabs = MakeTabs("tab" + kind + "Description", {}, [this] { ShowDevice(); });
        auto* grid = new QGridLayout(this);
        grid->addWidget(tabs, 0, 0, 1, 3);
        grid->addWidget(AddOption(choice, "chk" + kind + "Description", 0, "Default Description"), 1, 0);
        grid->addWidget(AddOption(choice, "chk" + kind + "Description", 1, "User defined description"), 1, 1);
        grid->addWidget(name, 1, 2);
        grid->setHorizontalSpacing(14);
        grid->setColumnStretch(2, 1);
        if (!records.PositionNames.empty())
            AddPositionRow(*grid, kind);
        connect(&choice, &QButtonGroup::idClicked, this, [this](int userDefined) {
            records.Flags[Device()] = userDefined;
            EnableNames();
        });
        connect(name, &QLineEdit::textEdited, this,
                [this](const QString& text) { records.Names[Device()] = Trim(text); });
    }

    void Show(int devices)
    {
        SetTabs(*tabs, NumberedEntries("", devices));
        setEnabled(devices > 0);
        ShowDevice();
    }

private:
    void AddPositionRow(QGridLayout& grid, const QString& kind)
    {
        position = MakeUpDown("updDescription" + kind + "Pos", 1, MaxValvePositions, [this](int) { ShowPosition(); });
        position->setPrefix("Position ");
        positionName = MakeTextBox("txtDescription" + kind + "Pos", NameLength);
        connect(positionName, &QLineEdit::textEdited, this,
                [this](const QString& text) { records.PositionNames[Device()][position->value()] = Trim(text); });
        grid.addWidget(position, 2, 1);
        grid.addWidget(positionName, 2, 2);
    }

    /// 0 while there is none.
    int Device() const { return tabs->currentIndex() + 1; }

    void ShowDevice()
    {
        choice.button(records.Flags[Device()])->setChecked(true);
        name->setText(records.Names[Device()]);
        EnableNames();
        if (!position)
            return;
        ShowValue(*position, 1);
        position->setMaximum(std::clamp(records.PositionsOf(Device()), 1, MaxValvePositions));
        ShowPosition();
    }

    void ShowPosition() { positionName->setText(records.PositionNames[Device()][position->value()]); }

    void EnableNames()
    {
        for (QWidget* control : std::initializer_list<QWidget*>{name, position, positionName}) {
            if (control)
                control->setEnabled(records.Flags[Device()]);
        }
    }

    Records records;
    QTabBar* tabs;
    QButtonGroup choice;
    QLineEdit* name;
    QSpinBox* position = nullptr;
    QLineEdit* positionName = nullptr;
};

DescriptionsPage::DescriptionsPage(Configuration& config) : config(config)
{
    DeviceDescriptionSet& names = config.DeviceDescriptions;
    outputs = new DescriptionGroup("Digital Outputs", "EvOut", {names.OutputFlags, names.OutputNames});
    inputs = new DescriptionGroup("Digital Inputs", "EvIn", {names.InputFlags, names.InputNames});
    valves = new DescriptionGroup("Serial controlled Valves", "Valve",
                                  {names.ValveFlags, names.ValveNames, config.ValvePositionNames,
                                   [&config](int valve) { return config.ValveTable[valve].Positions; }});
    dispensers = new DescriptionGroup(
        "Dispenser", "Dispenser",
        {config.DispenserNameFlags, config.DispenserNames, config.DispenserPositionNames,
         [&config](int dispenser) { return SyringeValvePositions(config.DispenserTable[dispenser].SyringeType); }});
    SetContent(*this, MakeColumn({outputs, inputs, valves, dispensers}));
}

void DescriptionsPage::RefreshLists()
{
    outputs->Show(DigitalOutputCount);
    inputs->Show(DigitalInputCount);
    valves->Show(config.ValveCount);
    dispensers->Show(MaxDispensers);
}

} // namespace dv::setup
