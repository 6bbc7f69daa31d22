#include "editor/ui/SamplingTab.h"

#include "editor/ui/PeakWindowSetup.h"
#include "editor/ui/RecordFields.h"
#include "method/Names.h"

namespace dv::editor {
namespace {

using method::PeakSituation;

/// Two peaks with a valley between them; the second has a shoulder.
double SketchCurve(double x)
{
    return 0.6 * Bell(x, 0.31, 0.05) + 0.9 * Bell(x, 0.52, 0.055) + 0.36 * Bell(x, 0.66, 0.05);
}

PeakDiagram::Sketch SamplingSketch()
{
    constexpr double From = 0.06, To = 0.94;
    const auto lamp = [](PeakSituation situation, QPointF place, const QString& caption, Qt::AlignmentFlag side) {
        const int id = static_cast<int>(situation);
        return PeakDiagram::Lamp{
            id, Indexed("imgSituationLED", id), method::PeakSituationName(situation), place, caption, side};
    };
    const auto onCurve = [](double x) { return QPointF(x, SketchCurve(x)); };
    return {.Curve = SketchCurve,
            .From = From,
            .To = To,
            .Lamps = {lamp(PeakSituation::WindowStart, {From, 1}, "Window Start", Qt::AlignRight),
                      lamp(PeakSituation::PeakStart, onCurve(0.16), "Peakstart", Qt::AlignBottom),
                      lamp(PeakSituation::Valley, onCurve(0.405), "Valley", Qt::AlignBottom),
                      lamp(PeakSituation::Shoulder, onCurve(0.66), "Shoulder", Qt::AlignRight),
                      lamp(PeakSituation::PeakEnd, onCurve(0.82), "Peakend", Qt::AlignBottom),
                      lamp(PeakSituation::WindowEnd, {To, 1}, "Window End", Qt::AlignLeft)}};
}

method::SamplingEvent WithoutParameter(const EventListPanel::Event& event)
{
    return {event.Device, event.Operation};
}

} // namespace

SamplingTab::SamplingTab(EditorDocument& document, const EditorLists& lists, Operator& user)
    : document(document), user(user), windowNumber(Named<QSpinBox>("PeakwindowUpDown")),
      windowName(MakeDisplay("lblPeakWindow")),
      diagram(new PeakDiagram(SamplingSketch(), "imgWindowSetup", "Peakwindow Setup")), heading(MakeHeading({})),
      pages(new QStackedWidget)
{
    heading->setObjectName("lblPeakSituation");
    pages->addWidget(new PeakWindowSetup(document, lists, user));
    BuildEvents(lists);

    QBoxLayout* left = InColumn({diagram});
    left->setStretch(0, 1);
    left->addStretch();
    left->insertLayout(0, InRow({new QLabel("Peakwindow"), windowNumber, windowName}));
    auto* page = new QHBoxLayout(this);
    page->addWidget(Holding(left));
    page->addSpacing(6);
    page->addLayout(InColumn({heading, pages}), 1);

    connect(windowNumber, &QSpinBox::valueChanged, this,
            [&document](int number) { document.SelectPeakWindow(number - 1); });
    connect(diagram, &PeakDiagram::Chosen, this, &SamplingTab::SelectPeakSituation);
    connect(&document, &EditorDocument::PeakWindowsChanged, this, &SamplingTab::ShowWindow);
    KeepFilled(document, this, [this] {
        situation = PeakSituation::PeakStart;
        ShowSamplingEvents(-1);
        events->ChooseFirstDevice();
        ShowWindow();
        if (!this->document.PeakWindows().empty())
            SelectPeakSituation(static_cast<int>(situation));
    });
}

void SamplingTab::BuildEvents(const EditorLists& lists)
{
    const auto describe = [&lists](const EventListPanel::Event& event) {
        return lists.Words().DescribeSamplingEvent(WithoutParameter(event));
    };
    events = new EventListPanel({.Name = "Sampling",
                                 .GridName = "grdSampling",
                                 .Devices = lists.SamplingDevices(),
                                 .Operations = [&lists](int device) { return lists.SamplingOperations(device); },
                                 .Describe = describe,
                                 .ListIsFull = "No more Sampling Events available !",
                                 .DeletesFirstByDefault = true,
                                 .Accept = [this](auto&) { return !document.PeakWindows().empty(); },
                                 .Store = [this](const auto& edited, int row) { Store(edited, row); }},
                                user);
    events->setObjectName("SamplingPanel");
    pages->addWidget(events);
}

void SamplingTab::SelectPeakSituation(int page)
{
    document.TakeFields();
    const bool setup = page == PeakDiagram::Settings;
    if (!setup && document.PeakWindows().empty())
        return user.Beep();
    if (!setup)
        situation = static_cast<PeakSituation>(page);
    diagram->SetChosen(page);
    heading->setText(setup ? "Peakwindow Setup" : method::PeakSituationName(situation));
    pages->setCurrentIndex(setup ? 0 : 1);
    ShowSamplingEvents(events->SelectedEvent());
}

void SamplingTab::ShowWindow()
{
    const int count = static_cast<int>(document.PeakWindows().size());
    const QSignalBlocker quiet(windowNumber);
    windowNumber->setRange(1, std::max(count, 1));
    windowNumber->setValue(document.SelectedPeakWindow() + 1);
    windowNumber->setEnabled(count > 0);
    windowName->setText(count > 0 ? ToQString(document.ShownPeakWindow().Name) : "No Peakwindows");
    if (count == 0)
        SelectPeakSituation(PeakDiagram::Settings);
    ShowSamplingEvents(events->SelectedEvent());
}

void SamplingTab::ShowSamplingEvents(int row)
{
    EventListPanel::Events shown;
    for (const method::SamplingEvent& event : document.ShownPeakWindow().EventsAt(situation).Events())
        shown.push_back({event.Device, event.Operation});
    events->Show(std::move(shown), row);
}

void SamplingTab::Store(const EventListPanel::Events& edited, int row)
{
    std::vector<method::SamplingEvent> stored;
    std::ranges::transform(edited, std::back_inserter(stored), WithoutParameter);
    document.EditPeakWindow([&](PeakWindow& window) { window.EventsAt(situation).SetEvents(stored); });
    ShowSamplingEvents(row);
}

} // namespace dv::editor
