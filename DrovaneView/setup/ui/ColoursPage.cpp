#include "setup/ui/ColoursPage.h"

#include "method/Names.h"
#include "setup/ui/Controls.h"

namespace dv::setup {
namespace {

using namespace ProgramColour;
using formats::TimeTableFunction;

/// The page's own names of functions; the others are named as in the editor.
constexpr std::pair<TimeTableFunction, const char*> OwnFunctionNames[] = {
    {TimeTableFunction::LoadNewFile, "Load New File"},    {TimeTableFunction::DisplayInformation, "Annotation Text"},
    {TimeTableFunction::UvWavelength, "UV Wavelength 1"}, {TimeTableFunction::UvWavelength2, "UV Wavelength 2"},
    {TimeTableFunction::LogData, "Autosampler Inject"},
};

QString ItemName(int entry)
{
    switch (entry) {
    case ChromatogramBackground: return "Chromatogram Background";
    case AnnotationText: return "Annotation Text";
    case PeakWindow: return "Peak Window";
    case SolventA: return "Solvent A Course";
    case SolventB: return "Solvent B Course";
    case SolventC: return "Solvent C Course";
    case SolventD: return "Solvent D Course";
    case DisplayBackground: return "Display Background";
    default: break;
    }
    const TimeTableFunction function = FunctionAt(entry);
    const auto* own = std::ranges::find(OwnFunctionNames, function, &std::pair<TimeTableFunction, const char*>::first);
    return own != std::end(OwnFunctionNames) ? QString(own->second) : method::FunctionName(function);
}

QString LabelOf(int entry)
{
    QString name = ItemName(entry);
    if (!InRange(entry, FirstFunction, LastFunction))
        return name;
    return (FunctionAt(entry) == TimeTableFunction::AnalogOutput ? "Funktion \"" : "Function \"") + name + '"';
}

} // namespace

ColoursPage::ColoursPage(Configuration& config, Operator& user) : config(config)
{
    auto *left = new QVBoxLayout, *right = new QVBoxLayout;
    left->addLayout(MakeItem(ChromatogramBackground, user));
    left->addLayout(MakeItem(DisplayBackground, user));
    // The left column has both backgrounds and then the items up to the functions' thirteenth.
    constexpr int RightColumnFrom = FirstFunction + 13;
    for (int entry = AnnotationText; entry <= SolventD; ++entry)
        (entry < RightColumnFrom ? left : right)->addLayout(MakeItem(entry, user));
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
