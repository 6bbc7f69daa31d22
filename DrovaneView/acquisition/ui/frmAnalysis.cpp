#include "acquisition/ui/frmAnalysis.h"

#include "acquisition/PeakDetection.h"
#include "acquisition/ui/AnalysisStatusBar.h"
#include "common/Text.h"
#include "common/ui/Widgets.h"
#include "methodgraphics/FunctionBars.h"
#include "methodgraphics/Overlays.h"
#include "results/Curves.h"
#include "results/RunSnapshot.h"
#include "results/ui/ChartWidget.h"
#include "security/Protocol.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace dv::acquisition {
namespace {

using methodgraphics::PeakWindowTool;
using results::Canvas;

/// A dot in the curve's colour, which tells the windows apart at a glance.
QIcon Swatch(const QColor& colour)
{
    constexpr int Size = 32, Margin = 6;
    QPixmap picture(Size, Size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(colour);
    painter.drawEllipse(picture.rect().adjusted(Margin, Margin, -Margin, -Margin));
    return picture;
}

/// Marks where the curve is being written.
void DrawPen(const Canvas& canvas, double x, float raw, const QColor& colour)
{
    constexpr double Radius = 3.5;
    const double y = canvas.Scale().Y(canvas.View().ValueOf(raw));
    canvas.Painter().setPen(canvas.Background());
    canvas.Painter().setBrush(colour);
    canvas.Painter().drawEllipse(QPointF(x, std::clamp(y, canvas.Plot().top(), canvas.Plot().bottom())), Radius,
                                 Radius);
    canvas.Painter().setBrush(Qt::NoBrush);
}

} // namespace

frmAnalysis::frmAnalysis(int channel, const AnalysisModel& model)
    : channel(channel), model(model), lineTexts(model.Config, model.Settings),
      peakWindowTool(model.Run.Method.PeakWindows, model.User, PeakWindowTool::NewWindows::NotAllowed),
      statusBar(Named<AnalysisStatusBar>("StatusBar"))
{
    setObjectName(Indexed("frmAnalysis", channel));
    results::ChartContent content{
        .Scale =
            [this] {
                const auto outcome = results::ScaleAnalysisGrafic(View(), this->model.Config, this->channel);
                // A zoom that was accepted stays, however the automatic range grows.
                View().ZoomPending = false;
                return outcome;
            },
        .Paint =
            [this](const Canvas& canvas) { this->model.Analysis.ShowsRun() ? PaintRun(canvas) : PaintSweep(canvas); },
        .PaintOverlay = [this](const Canvas& canvas) { PlotElapsedTimeLine(canvas); }};
    chart =
        Named<results::ChartWidget>("picAnalysis", View(), model.Config, model.User, model.Errors, std::move(content));
    chart->setFocusPolicy(Qt::StrongFocus);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(chart, 1);
    column->addWidget(statusBar);
    setWidget(body);
    chart->installEventFilter(this);

    connect(&model.Analysis, &AnalysisChannels::RefreshRequested, this, [this](int refreshed) {
        if (refreshed == this->channel && Buffer().WindowOpen)
            Refresh();
    });
    connect(&model.Analysis, &AnalysisChannels::PicturesChanged, this, &frmAnalysis::FollowPoints);
    connect(chart, &results::ChartWidget::Hovered, this, &frmAnalysis::DescribeBarAt);
    connect(chart, &results::ChartWidget::Pressed, this,
            [this] { chart->SetZoomEnabled(this->model.State.RunActive); });
    connect(chart, &results::ChartWidget::AxesDoubleClicked, this, [this] { emit ScalingRequested(this->channel); });
    connect(&peakWindowTool, &PeakWindowTool::StatusChanged, this, &frmAnalysis::Describe);
    connect(&peakWindowTool, &PeakWindowTool::Edited, this, &frmAnalysis::TakeEditedWindow);
}

void frmAnalysis::SetPeakWindowEditing(bool on)
{
    editing = on;
    chart->SetTool(on ? &peakWindowTool : nullptr);
}

void frmAnalysis::showEvent(QShowEvent* event)
{
    Refresh();
    QMdiSubWindow::showEvent(event);
}

void frmAnalysis::closeEvent(QCloseEvent* event)
{
    // The window is only ever hidden, and that by the model.
    event->ignore();
    model.Analysis.RequestClose(channel, CloseRequest::Window);
}

bool frmAnalysis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chart && event->type() == QEvent::Leave)
        Describe({});
    return QMdiSubWindow::eventFilter(watched, event);
}

void frmAnalysis::Refresh()
{
    setWindowTitle(Trim(Properties().Name));
    // This runs for every point, and each new icon makes the frame lay out its title again.
    if (std::exchange(swatchColour, Properties().CurrentColor) != Properties().CurrentColor)
        setWindowIcon(Swatch(swatchColour));

    // Between a chromatogram's stop and the run's end its length stays to be read.
    const ChromatogramStatus status = model.Analysis.StatusOf(channel);
    if (status != ChromatogramStatus::Baseline)
        statusBar->ShowAnalysisTime(Buffer().ElapsedTime());
    statusBar->ShowStatus(status);
    Describe(description);
    chart->SetZoomEnabled(model.State.RunActive);
    chart->Refresh();
}

void frmAnalysis::FollowPoints()
{
    if (Buffer().Running())
        statusBar->ShowAnalysisTime(Buffer().ElapsedTime());
    chart->Redraw();
}

void frmAnalysis::PaintMethod(const Canvas& canvas) const
{
    const formats::Method& method = model.Run.Method;
    if (Properties().ShowPeakwindows)
        methodgraphics::DrawPeakWindows(canvas, method.PeakWindows, model.Config);

    // The signal has to stand out from the lines that cross it.
    constexpr double Faint = 0.6;
    canvas.Painter().setOpacity(Faint);
    if (Properties().ShowGradient)
        methodgraphics::DrawGradient(canvas, method.Lines, model.Config);
    if (View().BarCount > 0)
        methodgraphics::DisplayFunctionLines(canvas, method.Lines, model.Config);
    canvas.Painter().setOpacity(1);
}

void frmAnalysis::PaintRun(const Canvas& canvas) const
{
    const Configuration& config = model.Config;
    const ChannelProperties& properties = Properties();
    PaintMethod(canvas);
    if (properties.ShowLastChrom)
        results::PlotChromatogram(canvas, model.Analysis.Reference(), config, {.Channel = channel, .LastTrace = true});
    if (!Buffer().Running())
        return;

    const float start = View().Channels[channel].ChannelStart;
    results::PlotTrace(canvas, Buffer().Trace, start, Buffer().SliceWidth(), properties.CurrentColor);
    if (properties.ShowAnnotations)
        results::DrawPeakNames(canvas, model.Run.EventMarks,
                               config.ProgramColours[ProgramColour::AnnotationText].Colour);
    if (!Buffer().Trace.Samples().empty())
        DrawPen(canvas, canvas.Scale().X(View().PositionAt(start + Buffer().ElapsedTime())), Buffer().Newest,
                properties.CurrentColor);
}

void frmAnalysis::PaintSweep(const Canvas& canvas) const
{
    const AcquisitionBuffer& buffer = Buffer();
    results::PlotSweep(canvas, buffer.Points, buffer.BlockPoints, Properties().CurrentColor);
    const double swept = canvas.Plot().width() * buffer.BlockPoints / AcquisitionBuffer::SweepPoints;
    if (buffer.BlockPoints > 0)
        DrawPen(canvas, canvas.Plot().left() + swept, buffer.Newest, Properties().CurrentColor);
}

void frmAnalysis::PlotElapsedTimeLine(const Canvas& canvas) const
{
    if (Properties().ShowElapsedTimeLine && model.State.RunActive)
        canvas.VerticalLine(model.State.RunPosition, canvas.Ink(0.6));
}

void frmAnalysis::DescribeBarAt(const results::ChartMouse& mouse, bool onPlot)
{
    if (editing)
        return;
    const formats::Method& method = model.Run.Method;
    const int line = onPlot && View().BarCount > 0
                         ? methodgraphics::FunctionBarAt(mouse.Scale, method.Lines, model.Config, mouse.Pixel)
                         : method::NoLine;
    Describe(line == method::NoLine ? QString() : lineTexts.LineText(method.Lines[line], method.Header));
}

void frmAnalysis::Describe(const QString& text)
{
    description = text;
    statusBar->ShowText(text.isEmpty() ? model.Analysis.FileText(channel) : text);
}

void frmAnalysis::TakeEditedWindow(int index)
{
    // Moving a window sorts them, and the one in force has to stay in force.
    if (int& inForce = model.Peaks.ActivePeakWindow; inForce > 0)
        inForce = peakWindowTool.PlaceOf(inForce - 1) + 1;
    model.Protocol.AddToProtocol("Peakwindow ( " + TrimNul(ToQString(model.Run.Method.PeakWindows[index].Name)) +
                                 " ) was modified");
    model.Analysis.RedrawAll();
    emit RunMethodChanged();
}

} // namespace dv::acquisition
