#include "setup/ui/ColoursPage.h"

#include "setup/ui/Controls.h"

namespace dv::setup {
namespace {

using namespace ProgramColour;

/// Neither the order nor the wording is quite that of the editor's functions.
constexpr std::array<const char*, DisplayBackground + 1> ItemNames{"Chromatogram Background",
                                                                   "Annotation Text",
                                                                   "Peak Window",
                                                                   "Composition Major Pump",
                                                                   "Composition Minor Pump",
                                                                   "Flowrate Major Pump",
                                                                   "Flowrate Minor Pump",
                                                                   "Start Chromatogram",
                                                                   "Stop Chromatogram",
                                                                   "Acoustic Signal",
                                                                   "Analog Output",
                                                                   "Restart Time Control File",
                                                                   "Digital Output",
                                                                   "Wait for Input Signal",
                                                                   "Load New File",
                                                                   "Dispenser",
                                                                   "Temperature",
                                                                   "Stop all",
                                                                   "Virtual Switch",
                                                                   "Valve Position",
                                                                   "Annotation Text",
                                                                   "UV Wavelength 1",
                                                                   "UV Wavelength 2",
                                                                   "UV Range",
                                                                   "UV Autozero",
                                                                   "Autosampler Inject",
                                                                   "Collector",
                                                                   "Threshold",
                                                                   "Solvent A Course",
                                                                   "Solvent B Course",
                                                                   "Solvent C Course",
                                                                   "Solvent D Course",
                                                                   "Display Background"};

QString LabelOf(int entry)
{
    QString name = ItemNames[entry];
    if (!InRange(entry, CompositionMajorPump, Threshold))
        return name;
    return (entry == AnalogOutput ? "Funktion \"" : "Function \"") + name + '"';
}

} // namespace

ColoursPage::ColoursPage(Configuration& config, Operator& user) : config(config)
{
    auto *left = new QVBoxLayout, *right = new QVBoxLayout;
    left->addLayout(MakeItem(ChromatogramBackground, user));
    left->addLayout(MakeItem(DisplayBackground, user));
    for (int entry = AnnotationText; entry <= SolventD; ++entry)
        (entry < Temperature ? left : right)->addLayout(MakeItem(entry, user));
    auto* columns = new QHBoxLayout;
    columns->setSpacing(60);
    for (QVBoxLayout* column : {left, right}) {
        column->setSpacing(7);
        column->addStretch();
        columns->addLayout(column, 1);
    }
    SetContent(*this, MakeColumn({MakeCard("Drawn Items", columns)}));
}

QLayout* ColoursPage::MakeItem(int entry, Operator& user)
{
    Item& item = items[entry];
    ColourEntry& stored = config.ProgramColours[entry];
    item.Swatch = Named<ColourButton>(Indexed("picProgramColor", entry), user);
    connect(item.Swatch, &ColourButton::ColourChosen, this,
            [&stored](const QColor& colour) { stored.Colour = colour; });
    if (entry == ChromatogramBackground || entry == DisplayBackground)
        return MakeRow({item.Swatch, new QLabel(LabelOf(entry))});
    item.Drawn = Named<QCheckBox>(Indexed("chkProgramColor", entry), LabelOf(entry));
    connect(item.Drawn, &QCheckBox::toggled, this, [&stored](bool drawn) { stored.Flag = drawn; });
    return MakeRow({item.Swatch, item.Drawn});
}

void ColoursPage::Fill()
{
    for (std::size_t entry = 0; entry < items.size(); ++entry) {
        items[entry].Swatch->SetColour(config.ProgramColours[entry].Colour);
        if (items[entry].Drawn)
            items[entry].Drawn->setChecked(config.ProgramColours[entry].Flag);
    }
}

} // namespace dv::setup
