#include "editor/ui/OptionsTab.h"

#include "editor/EntryRules.h"

namespace dv::editor {
namespace {

using Header = TimeTableHeader;

struct VolumeDisplay {
    double PerMillilitre;
    const char* Pattern;
};

VolumeDisplay DisplayOf(formats::VolumeUnit unit)
{
    switch (unit) {
    case formats::VolumeUnit::Microlitres: return {1000, "0"};
    case formats::VolumeUnit::Litres: return {0.001, "0.000"};
    default: return {1, "0.00"};
    }
}

const QStringList VolumeUnits{"µl", "ml", "l"};
const QStringList NamePartCaptions{"User defined name", "Username",         "Author",       "Time Control File",
                                   "Sample Identifier", "Vial + Injection", "Current Date", "Current Time"};

QLayout* Packed(const QButtonGroup& units)
{
    QBoxLayout* row = InRow(units, Rest::AtEnd);
    row->setSpacing(1);
    return row;
}

} // namespace

OptionsTab::OptionsTab(EditorDocument& document, const EditorFiles& files, Operator& user)
    : document(document), user(user), fields(HeaderFields(document)),
      columnVolume(Named<NumberEdit>("txtColumnVolume")), nameParts(new QButtonGroup(this))
{
    auto* page = new QGridLayout(this);
    page->addWidget(BuildProgrammingMode(), 0, 0);
    page->addWidget(BuildCalculator(), 0, 1);
    page->addWidget(BuildResultName(files), 1, 0, 1, 2);
    page->addLayout(BuildSwitches(), 0, 2, 2, 1);
    page->setRowStretch(2, 1);
}

QWidget* OptionsTab::BuildProgrammingMode()
{
    QButtonGroup* modes = MakeOptions("EdProgModeOption", {"Time", "Volume", "Column Volume"}, *this);
    fields.Show(this, &Header::ProgrammingMode, [modes](auto mode) { ChooseOption(*modes, static_cast<int>(mode)); });
    connect(modes, &QButtonGroup::idToggled, this, [this](int mode, bool chosen) {
        if (chosen)
            document.SetProgrammingMode(static_cast<method::ProgrammingMode>(mode));
    });

    const std::array units{fields.Choice(MakeToggles("EdTimeUnit", {"min", "h"}, *this, 1), &Header::TimeUnit),
                           fields.Choice(MakeToggles("EdVolumeUnit", VolumeUnits, *this), &Header::VolumeUnit),
                           fields.Choice(MakeToggles("EdColumnUnit", VolumeUnits, *this), &Header::ColumnVolumeUnit)};
    auto* grid = new QGridLayout;
    for (int mode = 0; mode < std::ssize(units); ++mode) {
        grid->addWidget(modes->button(mode), mode, 0);
        grid->addLayout(Packed(*units[mode]), mode, 2);
    }
    grid->addWidget(columnVolume, static_cast<int>(method::ProgrammingMode::ColumnVolumes), 1);

    columnVolume->setToolTip("The volume of the column");
    connect(columnVolume, &QLineEdit::textEdited, this, &OptionsTab::TakeColumnVolume);
    connect(units.back(), &QButtonGroup::idToggled, this, &OptionsTab::ShowColumnVolume);
    KeepFilled(document, this, [this] { ShowColumnVolume(); });
    return MakeGroup("Programming Mode", grid);
}

void OptionsTab::ShowColumnVolume()
{
    const VolumeDisplay display = DisplayOf(document.Header().ColumnVolumeUnit);
    columnVolume->SetPattern(display.Pattern);
    columnVolume->SetValue(static_cast<float>(document.Header().ColumnVolume * display.PerMillilitre));
}

void OptionsTab::TakeColumnVolume()
{
    const double typed = ParseNumber(columnVolume->text());
    fields.Store(&Header::ColumnVolume, typed / DisplayOf(document.Header().ColumnVolumeUnit).PerMillilitre);
}

QWidget* OptionsTab::BuildCalculator()
{
    auto* length = Named<NumberEdit>("txtColumnLength");
    auto* diameter = Named<NumberEdit>("txtColumnDiameter");
    auto* form = new QFormLayout;
    form->addRow("Length [cm]", length);
    form->addRow("Diameter [cm]", diameter);
    form->addRow(MakeButton("ColVolCalculate", "Calculate", "accessories-calculator",
                            [this, length, diameter] { Calculate(*length, *diameter); }));
    return MakeGroup("Volume Calculator", form);
}

void OptionsTab::Calculate(NumberEdit& length, NumberEdit& diameter)
{
    for (NumberEdit* box : {&length, &diameter}) {
        if (box->Value() <= 0)
            return Refuse(user, box);
    }
    fields.Store(&Header::ColumnVolume, CylinderVolume(length.Value(), diameter.Value()));
    ShowColumnVolume();
}

QLayout* OptionsTab::BuildSwitches()
{
    QBoxLayout* pumps =
        InColumn({fields.Switch("PumpOption(0)", "Start Pumps after loading Control File", &Header::StartPumpsOnLoad),
                  fields.Switch("PumpOption(1)", "Stop Pumps at Time Control \"Hold\"", &Header::HoldStopsFlow)});
    QBoxLayout* sampling =
        InColumn({fields.Switch("chkSamplingControl(0)", "Disable Peaksampling", &Header::DisablePeaksampling),
                  fields.Switch("chkSamplingControl(1)", "Disable Thresholds", &Header::DisableThresholds)});
    QBoxLayout* printing = InColumn({fields.Switch("chkAutomaticPrint", "Automatic Print", &Header::AutomaticPrint)});
    return InColumn({MakeGroup("Extended Pump Options", pumps), MakeGroup("Sampling Control", sampling),
                     MakeGroup("Report Printing", printing)});
}

QWidget* OptionsTab::BuildResultName(const EditorFiles& files)
{
    constexpr int Columns = 4;
    auto* grid = new QGridLayout;
    nameParts->setExclusive(false);
    for (int part = 1; part <= NamePartCaptions.size(); ++part) {
        auto* box = Named<QCheckBox>(Indexed("ResultFilePart", part), NamePartCaptions[part - 1]);
        box->setToolTip("The parts stand in the name in the order in which they are ticked");
        nameParts->addButton(box, part);
        // The first part has a row of its own, with its text beside it.
        const int place = part == 1 ? 0 : Columns + part - 2;
        grid->addWidget(box, place / Columns, place % Columns);
    }
    grid->addWidget(
        fields.Text(
            "txtUserDefinedName", [](auto& header) -> auto& { return header.ResultFileNaming.UserDefinedName; }),
        0, 1, 1, Columns - 1);
    grid->addWidget(fields.Switch(
                        "IncrementCheck", "Auto Increment",
                        [](auto& header) -> auto& { return header.ResultFileNaming.AutoIncrement; }),
                    grid->rowCount() - 1, Columns - 1);
    QLabel* example = MakeDisplay("lblResultFileExample");
    grid->addWidget(example, grid->rowCount(), 0, 1, Columns);

    const auto showExample = [example, &files] { example->setText("\" " + files.ExampleResultName() + ".rfp \""); };
    KeepFilled(document, this, showExample);
    connect(&document, &EditorDocument::HeaderChanged, this, showExample);
    connect(&document, &EditorDocument::Saved, this, showExample);
    KeepFilled(document, this, [this] { ShowNameParts(); });
    connect(nameParts, &QButtonGroup::idClicked, this,
            [this](int part) { ToggleNamePart(part, nameParts->button(part)->isChecked()); });
    return MakeGroup("Resultfile", grid);
}

void OptionsTab::ShowNameParts()
{
    const auto used = document.Header().ResultFileNaming.UsedParts();
    for (QAbstractButton* box : nameParts->buttons())
        box->setChecked(std::ranges::count(used, nameParts->id(box)) > 0);
}

void OptionsTab::ToggleNamePart(int part, bool used)
{
    document.EditHeader([&](Header& header) {
        if (!SetNamePart(header.ResultFileNaming, static_cast<method::ResultNamePart>(part), used))
            user.Beep();
    });
    ShowNameParts();
}

} // namespace dv::editor
