#include "editor/ui/EditorGraphic.h"

#include "common/ui/Look.h"
#include "common/ui/Widgets.h"
#include "editor/EditorFiles.h"
#include "methodgraphics/FunctionBars.h"
#include "methodgraphics/FunctionLineTexts.h"
#include "methodgraphics/Overlays.h"
#include "results/Curves.h"
#include "results/ViewLoading.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QToolBar>

namespace dv::editor {

using methodgraphics::PeakWindowTool;
using results::Canvas;
using results::ChartMouse;
using results::ChartWidget;

EditorGraphic::EditorGraphic(EditorDocument& document, const FileChooser& chooser, Configuration& config,
                             const Settings& settings, Operator& user, ErrorLog& errors)
    : document(document), chooser(chooser), config(config), settings(settings), user(user), reader(user, errors),
      pointer(document, config), singleMoving(document, config, settings), multiMoving(document, config, user),
      windowTool(windows, user), chart(view, config, user, errors,
                                       {.Scale = [this] { return Scale(); },
                                        .Paint = [this](const Canvas& canvas) { Paint(canvas); },
                                        .PaintOverlay = [this](const Canvas& canvas) { PaintBlink(canvas); },
                                        .EmptyText = "The method has no lines yet"})
{
    setObjectName("picScaling");
    chart.setObjectName("picEditor");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(2);
    layout->addWidget(&chart, 1);
    layout->addWidget(MakeTools());

    invertTimer.setInterval(std::chrono::milliseconds(250));
    connect(&invertTimer, &QTimer::timeout, this, [this] {
        blinkedOff = !blinkedOff && !(QGuiApplication::mouseButtons() & Qt::LeftButton);
        chart.update();
    });
    FollowDocument();
    FollowMouse();
    SetTool(Tool::None);
}

QToolBar* EditorGraphic::MakeTools()
{
    auto* bar = Named<QToolBar>("EditorTools");
    bar->setOrientation(Qt::Vertical);
    bar->setIconSize({22, 22});
    const auto add = [&](const char* key, const char* icon, const char* toolTip, const std::function<void()>& clicked) {
        QAction* action = bar->addAction(Icon(icon), toolTip, this, clicked);
        action->setObjectName(key);
        return action;
    };
    const auto addTool = [&](Tool added, const char* key, const char* icon, const char* toolTip) {
        toolButtons[added] = add(key, icon, toolTip, [this, added] { ClickTool(added); });
        toolButtons[added]->setCheckable(true);
    };

    add("LoadChromatogram", "open-last-chromatogram", "Load Chromatogram", [this] { LoadChromatogram(); });
    add("ClearChromatogram", "integration-clear", "Clear Chromatogram", [this] { SetReference({}); });
    bar->addSeparator();
    addTool(Tool::SingleMoving, "SingleMoving", "move-line", "Single Function Moving");
    addTool(Tool::MultiMoving, "MultiMoving", "move-lines", "Multi Function Moving");
    addTool(Tool::PeakWindow, "PeakWindow", "peak-window-edit", "Create / Edit Peakwindow");
    bar->addSeparator();
    addTool(Tool::Zoom, "Zoom", "edit-find", "Zoom Graphic");
    bar->addSeparator();
    add("PrintGrafic", "document-print", "Print Graphic", [this] {
        document.TakeFields();
        view.Loaded ? emit PrintRequested(view, reference) : user.Beep();
    });
    return bar;
}

void EditorGraphic::FollowDocument()
{
    connect(&document, &EditorDocument::Replaced, this, [this](EditorDocument::Origin origin) {
        view.Zooming &= origin == EditorDocument::Origin::Imported;
        origin == EditorDocument::Origin::Cleared ? SetReference({}) : Refresh();
    });
    connect(&document, &EditorDocument::UnitsChanged, this, [this] {
        view.Zooming = false;
        Refresh();
    });
    for (const auto changed :
         {&EditorDocument::LinesChanged, &EditorDocument::PeakWindowsChanged, &EditorDocument::Saved})
        connect(&document, changed, this, &EditorGraphic::Refresh);
}

void EditorGraphic::FollowMouse()
{
    connect(&chart, &ChartWidget::Hovered, this, [this](const ChartMouse& mouse, bool onPlot) {
        const int line = onPlot ? BarAt(mouse) : NoLine;
        const methodgraphics::FunctionLineTexts texts(config, settings);
        barText = line == NoLine ? QString() : texts.LineText(document.Lines()[line], document.Header());
        emit StatusChanged(barText);
    });
    connect(&chart, &ChartWidget::Pressed, this, [this](const ChartMouse& mouse) {
        barText.clear();
        if (const int line = BarAt(mouse); line != NoLine)
            document.SelectLine(line);
    });
    connect(&chart, &ChartWidget::Unzoomed, this, [this] {
        if (tool == Tool::Zoom)
            SetTool(Tool::None);
    });
    connect(&singleMoving, &BarTool::StatusChanged, this, &EditorGraphic::StatusChanged);
    connect(&multiMoving, &BarTool::StatusChanged, this, &EditorGraphic::StatusChanged);
    connect(&windowTool, &PeakWindowTool::StatusChanged, this,
            [this](const QString& text) { emit StatusChanged(barText.isEmpty() ? text : barText); });
    connect(&windowTool, &PeakWindowTool::Edited, this, &EditorGraphic::StoreEditedWindow);
    connect(&windowTool, &PeakWindowTool::Drawn, &document, &EditorDocument::AddPeakWindow);
    connect(&windowTool, &PeakWindowTool::MenuRequested, this, [this](int index) {
        document.SelectPeakWindow(index);
        emit PeakWindowMenuRequested();
    });
}

Result<results::Scaling> EditorGraphic::Scale()
{
    view.Loaded = false;
    view.ShowFunctions = true;
    view.GetFlowProfile(document.Current());
    view.LoadFunctionLines(document.Lines());
    // The reference is drawn from where this method would start the channel.
    const auto starts = method::ChromatogramStarts(document.Lines());
    for (int channel = 1; channel <= MaxChannels; ++channel)
        view.SetChannelSpan(channel, view.MinutesAt(starts[channel].value_or(0)), view.Channels[channel].ChannelLength);
    return results::ScaleGrafic(results::ViewMode::Editor, view, config);
}

void EditorGraphic::Paint(const Canvas& canvas) const
{
    methodgraphics::DrawPeakWindows(canvas, document.PeakWindows(), config);
    methodgraphics::DrawGradient(canvas, document.Lines(), config);
    results::PlotChromatogram(canvas, reference, config);
    if (const ColourEntry& labels = config.ProgramColours[ProgramColour::AnnotationText]; labels.Flag)
        results::DrawPeakNames(canvas, reference.EventMarks, labels.Colour);
    methodgraphics::DisplayFunctionLines(canvas, document.Lines(), config);
}

void EditorGraphic::PaintBlink(const Canvas& canvas) const
{
    if (document.SelectedLine() == NoLine)
        return;
    if (const auto bar =
            methodgraphics::PlaceFunctionBar(canvas.Scale(), document.Lines()[document.SelectedLine()], config))
        canvas.Fill(bar->Box, blinkedOff ? canvas.Background() : bar->Colour);
}

void EditorGraphic::Refresh()
{
    windows = document.PeakWindows();
    if (IsLocked(tool))
        SetTool(Tool::None);
    chart.Refresh();
}

void EditorGraphic::ClickTool(Tool clicked)
{
    if (clicked == tool)
        return SetTool(Tool::None);
    if (!view.Loaded)
        user.Beep();
    else if (IsLocked(clicked))
        user.ShowMessageBox(ValidatedRefusal(), this, {});
    SetTool(view.Loaded && !IsLocked(clicked) ? clicked : tool);
}

void EditorGraphic::SetTool(Tool chosen)
{
    if (std::exchange(tool, chosen) != chosen)
        multiMoving.Cancel();
    for (const auto& [itsTool, button] : toolButtons)
        button->setChecked(itsTool == tool);
    switch (tool) {
    case Tool::None: return chart.SetTool(&pointer);
    case Tool::Zoom: return chart.SetTool(nullptr);
    case Tool::SingleMoving: return chart.SetTool(&singleMoving);
    case Tool::MultiMoving: return chart.SetTool(&multiMoving);
    case Tool::PeakWindow: return chart.SetTool(&windowTool);
    }
}

bool EditorGraphic::IsLocked(Tool tested) const
{
    return document.IsValidated() && tested != Tool::None && tested != Tool::Zoom;
}

int EditorGraphic::BarAt(const ChartMouse& mouse) const
{
    return methodgraphics::FunctionBarAt(mouse.Scale, document.Lines(), config, mouse.Pixel, document.SelectedLine());
}

void EditorGraphic::StoreEditedWindow(int index)
{
    const PeakWindow edited = windows[index];
    const bool sorted = std::ranges::is_sorted(windows, {}, &PeakWindow::StartPosition);
    int former = 0;
    while (windowTool.PlaceOf(former) != index)
        ++former;
    document.SelectPeakWindow(former);
    document.EditPeakWindow([&edited](PeakWindow& window) {
        window.StartPosition = edited.StartPosition;
        window.EndPosition = edited.EndPosition;
    });
    if (sorted)
        document.SortPeakWindows();
}

void EditorGraphic::LoadChromatogram()
{
    chooser.ChooseResultFile("Load Chromatogram", this, [this](const QString& path) {
        reader.OpenResultFile(path, this, [this](results::StoredRun run) { SetReference(std::move(run)); });
    });
}

void EditorGraphic::SetReference(results::StoredRun run)
{
    reference = std::move(run);
    results::LoadView(results::ViewMode::Editor, view, reference);
    Refresh();
    emit ReferenceChanged(reference.Title());
}

void EditorGraphic::showEvent(QShowEvent*)
{
    Refresh();
    invertTimer.start();
}

void EditorGraphic::hideEvent(QHideEvent*)
{
    invertTimer.stop();
}

} // namespace dv::editor
