#include "setup/ui/DeadTimePage.h"

#include "common/Text.h"
#include "setup/SetupLists.h"
#include "setup/ui/Controls.h"

namespace dv::setup {

/// The entry of one device, or of several with a tab each. Every edit is in the records at once.
class DeadTimeGroup : public QGroupBox {
public:
    /// A table of entries is numbered from 1. `kind` is the middle of the controls' names.
    DeadTimeGroup(const QString& title, const QString& kind, std::span<DeadTimeEntry> edited)
        : QGroupBox(title), entries(edited), volume(Named<NumberEdit>("txt" + kind + "DeadVolume", "0.00")),
          time(Named<NumberEdit>("txt" + kind + "DeadTime", "0"))
    {
        auto* column = new QVBoxLayout(this);
        if (entries.size() > 1) {
            tabs = MakeTabs("tab" + kind + "DeadValue", {}, [this] { ShowEntry(); });
            column->addWidget(tabs);
        }
        QHBoxLayout* row =
            MakeRow({AddOption(types, "opt" + kind + "DeadType", 0, "Volume"), volume, new QLabel("[ ml ]"),
                     AddOption(types, "opt" + kind + "DeadType", 1, "Time"), time, new QLabel("[ sec ]")});
        row->insertSpacing(3, 60);
        column->addLayout(row);

        connect(&types, &QButtonGroup::idClicked, this,
                [this](int type) { Entry().DeadType = static_cast<DeadTimeEntry::Type>(type); });
        connect(time, &QLineEdit::textEdited, this,
                [this] { Entry().DeadTime = RoundToWhole<std::int16_t>(time->Value()); });
        connect(volume, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (!text.isEmpty() || !KeepsVolumeWhenEmptied)
                Entry().DeadVolume = volume->Value();
        });
    }

    bool KeepsVolumeWhenEmptied = false;

    void ShowTabs(int devices)
    {
        SetTabs(*tabs, NumberedEntries("", devices));
        setEnabled(devices > 0);
        ShowEntry();
    }

    void ShowEntry()
    {
        types.button(static_cast<int>(Entry().DeadType))->setChecked(true);
        volume->SetValue(Entry().DeadVolume);
        time->SetValue(static_cast<float>(Entry().DeadTime));
    }

private:
    DeadTimeEntry& Entry() { return entries[tabs ? tabs->currentIndex() + 1 : 0]; }

    std::span<DeadTimeEntry> entries;
    QTabBar* tabs = nullptr;
    QButtonGroup types;
    NumberEdit *volume, *time;
};

DeadTimePage::DeadTimePage(Configuration& config)
    : config(config),
      collector(new DeadTimeGroup("Serial Controlled Collector", "Collector", {&config.DeadTimes.Collector, 1})),
      valves(new DeadTimeGroup("Valves", "Valve", config.DeadTimes.Valves)),
      outputs(new DeadTimeGroup("I/O Control Outputs", "EvOut", config.DeadTimes.Outputs)),
      aux(new DeadTimeGroup("Auxilliary Output", "Aux", {&config.DeadTimes.Aux, 1}))
{
    collector->KeepsVolumeWhenEmptied = true;
    SetContent(*this, MakeColumn({collector, valves, outputs, aux}));
}

void DeadTimePage::Fill()
{
    collector->ShowEntry();
    RefreshLists();
    outputs->ShowTabs(DigitalOutputCount);
    aux->ShowEntry();
}

void DeadTimePage::RefreshLists()
{
    valves->ShowTabs(config.ValveCount);
}

} // namespace dv::setup
