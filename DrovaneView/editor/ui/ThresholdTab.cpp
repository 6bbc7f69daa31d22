#include "editor/ui/ThresholdTab.h"

#include "editor/ui/RecordFields.h"
#include "method/Units.h"

namespace dv::editor {
namespace {

using method::SignalKind;

constexpr double SketchRise = 0.35, SketchFall = 0.65, SketchDelayEnd = 0.45;

double SketchCurve(double x)
{
    return 0.95 * Bell(x, 0.5, 0.11);
}

} // namespace

ThresholdTab::ThresholdTab(EditorDocument& document, const EditorLists& lists, const FileChooser& chooser,
                           const Configuration& config, Operator& user)
    : LineTab(document, config, user), lists(lists), heading(MakeHeading({})), pages(new QStackedWidget),
      parameters(new ParameterPanel(Qt::Vertical)), eventFields(new EventParameterFields(chooser))
{
    const double level = SketchCurve(SketchRise);
    diagram = new PeakDiagram(
        {.Curve = SketchCurve,
         .From = 0.1,
         .To = 0.9,
         .Lamps = {{Over, "imgOverEventLED", "Threshold Over Event", {SketchRise, level}, "Over", Qt::AlignLeft},
                   {Under, "imgUnderEventLED", "Threshold Under Event", {SketchFall, level}, "Under", Qt::AlignRight}}},
        "imgThresholdParam", "Threshold Parameter");
    heading->setObjectName("lblEventType");
    BuildParameters();
    BuildEvents();

    QBoxLayout* left = InColumn({diagram});
    left->setStretch(0, 1);
    left->addWidget(MakeHeading("Threshold Line"));
    left->addLayout(InRow(MakeLineButtons(1)));
    left->addStretch();
    auto* page = new QHBoxLayout(this);
    page->addLayout(left);
    page->addSpacing(6);
    page->addLayout(InColumn({heading, pages}), 1);

    connect(diagram, &PeakDiagram::Chosen, this, &ThresholdTab::ShowPage);
    connect(&document, &EditorDocument::LineSelected, this, &ThresholdTab::ShowLine);
    connect(&document, &EditorDocument::UnitsChanged, this, &ThresholdTab::ShowUnit);
    ShowSource();
    ShowPage(PeakDiagram::Settings);
    KeepFilled(document, this, [this] {
        eventsUnderEdit = {};
        ShowThresholdEvents();
        events->ChooseFirstDevice();
        source->setCurrentIndex(0);
        ShowUnit();
    });
}

void ThresholdTab::BuildParameters()
{
    LineDraft& draft = parameters->Draft;
    draft.Position = "0.00";
    source = parameters->AddSources(MakeList("cboThresholdSource", lists.ThresholdSources(), 22), "Data Source",
                                    method::ThresholdSources);
    start = parameters->AddNumber("txtTime(1)", {}, draft.Position, DraftField::Position);
    end = parameters->AddNumber("txtThresholdEnd", {}, draft.Threshold.End, DraftField::ThresholdEnd);
    value = parameters->AddNumber("txtThresholdValue", {}, draft.Value, DraftField::Value);
    areaDelay = parameters->AddNumber("txtDelayArea", "Area Delay", draft.Threshold.AreaDelay, DraftField::None);
    areaDelay->setToolTip("The area above the value that must gather before the signal counts as over");
    parameters->HeadingOf(start).setObjectName("lblprogUnit(1)");
    parameters->HeadingOf(end).setObjectName("lblprogUnit(2)");
    parameters->HeadingOf(value).setObjectName("lblThresholdUnit");
    parameters->setObjectName("ThresholdPanel(0)");
    pages->addWidget(parameters);
    connect(source, &QComboBox::currentIndexChanged, this, &ThresholdTab::ShowSource);
}

void ThresholdTab::BuildEvents()
{
    const auto store = [this](const EventListPanel::Events& edited, int) {
        eventsUnderEdit[side].SetEvents(edited);
        document.MarkModified();
        ShowThresholdEvents();
    };
    events =
        new EventListPanel({.Name = "Threshold",
                            .GridName = "grdThresholdEvents",
                            .Devices = lists.ThresholdDevices(),
                            .Operations = [this](int device) { return lists.ThresholdOperations(device); },
                            .Describe = [this](auto& event) { return lists.Words().DescribeThresholdEvent(event); },
                            .ListIsFull = "No more Operations available !",
                            .Accept = [this](auto& event) { return Accept(event); },
                            .Store = store},
                           user, eventFields);
    events->setObjectName("ThresholdPanel(1)");
    pages->addWidget(events);
    connect(events, &EventListPanel::OperationChosen, this,
            [this](const method::ThresholdEvent& event) { eventFields->Offer(method::ActionOf(event)); });
    connect(events, &EventListPanel::EventShown, this, [this](const method::ThresholdEvent& event) {
        eventFields->Show(method::ActionOf(event), ToQString(eventsUnderEdit[side].FileName));
    });
}

void ThresholdTab::ShowPage(int page)
{
    diagram->SetChosen(page);
    if (page == PeakDiagram::Settings) {
        heading->setText("Threshold Parameter");
        return pages->setCurrentWidget(parameters);
    }
    side = static_cast<Side>(page);
    heading->setText(side == Over ? "Threshold Over Event" : "Threshold Under Event");
    pages->setCurrentWidget(events);
    ShowThresholdEvents();
}

void ThresholdTab::ShowSource()
{
    const method::Signal watched = method::ThresholdSources.At(source->currentIndex());
    const bool isChannel = watched.Kind == SignalKind::Channel;
    const bool hasLevel = isChannel || watched.Kind == SignalKind::Pressure;
    parameters->HeadingOf(value).setText(isChannel ? "Value [ " + lists.Words().LevelUnit(watched) + " ]"
                                                   : QString("Value [ Bar ]"));
    parameters->SetShown(value, hasLevel);
    parameters->SetShown(areaDelay, isChannel);
    diagram->ShowLevel(hasLevel ? std::optional(SketchCurve(SketchRise)) : std::nullopt,
                       isChannel ? std::optional(SketchDelayEnd) : std::nullopt);
}

void ThresholdTab::ShowLine()
{
    const std::optional<LineDraft> draft = SelectedDraft();
    if (!draft)
        return;
    if (draft->Function == method::TimeTableFunction::Threshold)
        parameters->Show(*draft);
    eventsUnderEdit = {draft->Threshold.OverEvents, draft->Threshold.UnderEvents};
    ShowThresholdEvents();
}

void ThresholdTab::ShowUnit()
{
    const QString unit = method::GetUnitCaption(0, document.Header(), method::UnitCaptionStyle::UnitOnly);
    parameters->HeadingOf(start).setText("Start [" + unit + "]");
    parameters->HeadingOf(end).setText("End [" + unit + "]");
    if (const auto draft = SelectedDraft(); draft && draft->Function == method::TimeTableFunction::Threshold) {
        start->setText(draft->Position);
        end->setText(draft->Threshold.End);
    }
}

void ThresholdTab::ShowThresholdEvents()
{
    events->Show(eventsUnderEdit[side].Events(), 0);
}

bool ThresholdTab::Accept(method::ThresholdEvent& event)
{
    const method::EventAction action = method::ActionOf(event);
    if (action.Is(method::RunOperation::LoadNewFile)) {
        auto& listFile = eventsUnderEdit[side].FileName;
        if (!eventFields->ChosenFile().isEmpty())
            listFile = eventFields->ChosenFile().toStdString();
        return !listFile.IsEmpty();
    }
    const std::optional<float> parameter = eventFields->Parameter(action);
    event.Parameter = parameter.value_or(0);
    return parameter.has_value();
}

LineDraft ThresholdTab::ReadDraft()
{
    LineDraft draft = parameters->Read();
    draft.Function = method::TimeTableFunction::Threshold;
    draft.Threshold.SourceName = source->currentText();
    draft.Threshold.OverEvents = eventsUnderEdit[Over];
    draft.Threshold.UnderEvents = eventsUnderEdit[Under];
    return draft;
}

void ThresholdTab::PointAtField(DraftField field)
{
    ShowPage(PeakDiagram::Settings);
    PointAt(parameters->ControlOf(field));
}

} // namespace dv::editor
