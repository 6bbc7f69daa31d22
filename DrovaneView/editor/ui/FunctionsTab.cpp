#include "editor/ui/FunctionsTab.h"

#include "common/Configuration.h"
#include "common/ui/NumberEdit.h"
#include "editor/ui/RecordFields.h"
#include "method/Names.h"

namespace dv::editor {
namespace {

using Function = method::TimeTableFunction;

constexpr int LastOffered = static_cast<int>(Function::Collector);
constexpr int ChoiceRows = 6;

QStringList ChoiceCaptions()
{
    QStringList captions;
    for (int code = 1; code <= LastOffered; ++code) {
        const auto function = static_cast<Function>(code);
        captions << (function == Function::UvWavelength    ? "UV Wavelength 1"
                     : function == Function::UvWavelength2 ? "UV Wavelength 2"
                                                           : method::FunctionName(function));
    }
    return captions;
}

} // namespace

FunctionsTab::FunctionsTab(EditorDocument& document, const Simulation& simulation, const EditorLists& lists,
                           const FileChooser& chooser, Configuration& config, const ProgramFolder& folder,
                           Operator& user, const method::TemperatureLimits& maxTemperatures)
    : LineTab(document, config, user, maxTemperatures), functionName(MakeHeading({})),
      positionCaption(Named<QLabel>("lblprogUnit(0)")), position(Named<NumberEdit>("txtTime(0)")),
      panels(new FunctionPanels(document, lists, chooser, folder, user, *position))
{
    functionName->setObjectName("lblFunction");
    position->setText("0.00");
    QBoxLayout* positionColumn = InColumn({positionCaption, position});
    positionColumn->setSpacing(2);
    auto* entry = new QHBoxLayout;
    entry->addLayout(positionColumn);
    entry->addSpacing(12);
    entry->addWidget(panels, 1);
    QBoxLayout* buttons = InRow(MakeLineButtons(0), Rest::AtEnd);

    auto* rule = new QFrame;
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* page = new QVBoxLayout(this);
    page->addLayout(BuildChoice(config));
    page->addWidget(rule);
    page->addWidget(functionName);
    page->addLayout(entry);
    page->addSpacing(4);
    page->addLayout(buttons);
    page->addStretch();
    ShowAvailability(false);

    connect(functions, &QButtonGroup::idToggled, this, [this](int code, bool chosen) {
        if (chosen)
            Choose(static_cast<Function>(code));
    });
    connect(functions, &QButtonGroup::idClicked, this, [this, &simulation] {
        if (!simulation.IsOn())
            SelectAllText(*position);
    });
    ChooseOption(*functions, static_cast<int>(Function::CompositionMajorPump));
    connect(&document, &EditorDocument::LineSelected, this, &FunctionsTab::ShowLine);
    connect(&document, &EditorDocument::UnitsChanged, this, &FunctionsTab::ShowUnit);
    KeepFilled(document, this, [this] { ShowUnit(); });
}

QLayout* FunctionsTab::BuildChoice(Configuration& config)
{
    functions = MakeOptions("FunctionOpt", ChoiceCaptions(), *this, 1);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    for (int code = 1; code <= LastOffered; ++code) {
        QAbstractButton* option = functions->button(code);
        bool& disabled = config.FunctionDisable[code];
        option->setEnabled(!disabled);

        auto* available = Named<QCheckBox>(Indexed("chkFunctionDisable", code));
        available->setToolTip("Offer this function");
        available->setFocusPolicy(Qt::NoFocus);
        available->setAutoFillBackground(true);
        available->setChecked(!disabled);
        connect(available, &QCheckBox::toggled, option, [option, &disabled](bool offered) {
            disabled = !offered;
            option->setEnabled(offered);
        });
        availabilityBoxes << available;

        // The box lies over the option's own mark, so nothing moves when it appears.
        const int row = (code - 1) % ChoiceRows, column = (code - 1) / ChoiceRows;
        grid->addWidget(option, row, column);
        grid->addWidget(available, row, column, Qt::AlignLeft | Qt::AlignVCenter);
    }
    return grid;
}

void FunctionsTab::ShowAvailability(bool shown)
{
    for (QWidget* box : availabilityBoxes)
        box->setVisible(shown);
}

void FunctionsTab::Choose(Function chosen)
{
    function = chosen;
    functionName->setText(functions->button(static_cast<int>(chosen))->text());
    panels->Choose(chosen);
}

void FunctionsTab::ShowLine()
{
    const std::optional<LineDraft> draft = SelectedDraft();
    if (!draft || !InRange(static_cast<int>(draft->Function), 1, LastOffered))
        return;
    ChooseOption(*functions, static_cast<int>(draft->Function));
    position->setText(draft->Position);
    Panel().Show(*draft);
}

void FunctionsTab::ShowUnit()
{
    positionCaption->setText(PositionCaption());
    if (const std::optional<LineDraft> draft = SelectedDraft())
        position->setText(draft->Position);
}

LineDraft FunctionsTab::ReadDraft()
{
    LineDraft draft = Panel().Read();
    draft.Function = function;
    draft.Position = position->text();
    return draft;
}

void FunctionsTab::PointAtField(DraftField field)
{
    PointAt(field == DraftField::Position ? position : Panel().ControlOf(field));
}

} // namespace dv::editor
