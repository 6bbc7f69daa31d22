#pragma once

#include "results/AxisScaling.h"
#include "results/ReadOut.h"
#include "results/ZoomTool.h"

#include <QPixmap>
#include <QWidget>

namespace dv {
class ErrorLog;
class Operator;
} // namespace dv

namespace dv::results {

/// What a window puts into its chart. Only `Scale` and `Paint` are needed.
struct ChartContent {
    /// Calls `ScaleGrafic` or `ScaleAnalysisGrafic`, or answers `NothingToShow` while no file is loaded.
    std::function<Result<Scaling>()> Scale;
    /// Everything on the plot, bottom layer first. The picture is kept until the next `Refresh`, `Redraw` or resize.
    std::function<void(const Canvas&)> Paint;
    /// What moves over the kept picture, such as the elapsed-time line or a blinking bar: `update()` is enough for it.
    std::function<void(const Canvas&)> PaintOverlay;
    /// The read-out at a position, asked while the view's `ShowPeakValue` is set: usually `ShowPeakvalue`.
    std::function<std::optional<ReadOut>(float)> ReadOutAt;
    /// Stands in the middle while there is nothing to show.
    QString EmptyText;
};

/// The picture of every chromatogram window: axes and layers from a view that its window owns, on the configured
/// background. The left button drags out a zoom, unless a tool is set; the right one shows the whole range again.
///
///     chart = Named<ChartWidget>("picReconstruction", view, config, user, errors, ChartContent{
///         .Scale = [this] { return view.Loaded ? ScaleGrafic(mode, view, config) : Scaling::NothingToShow; },
///         .Paint = [this](const Canvas& canvas) { PlotChromatogram(canvas, run, config); }});
class ChartWidget : public QWidget {
    Q_OBJECT
public:
    /// It is empty until the first `Refresh`.
    ChartWidget(ChromatogramView& view, const Configuration& config, Operator& user, ErrorLog& errors,
                ChartContent content);

    /// Scales the view now, and paints everything anew when the picture is next shown. A refused zoom beeps; a failure
    /// is reported once, not at every call while it lasts.
    void Refresh();
    /// Paints everything anew with the scale as it is: for a curve that has grown or a window that was dragged.
    void Redraw();

    /// The tool gets the mouse in place of the zoom; nullptr ends that. It must live as long as it is set.
    void SetTool(ChartTool* newTool);
    /// Whether a drag zooms while no tool is set. It does at first.
    void SetZoomEnabled(bool enabled);

    /// Between the widget's pixels and the chart.
    ChartScale Scale() const;
    /// The whole pixel nearest to a point of the chart.
    QPoint PixelOf(ChartPoint point) const { return Scale().ToPixel(point).toPoint(); }
    /// What the cursor reads now; nothing while it is off.
    std::optional<ReadOut> CurrentReadOut() const;

    QSize sizeHint() const override { return {640, 320}; }
    QSize minimumSizeHint() const override { return {120, 60}; }

signals:
    /// The mouse moved over the widget without a drag, on the plot or off it. It comes before the tool hears of it.
    void Hovered(const dv::results::ChartMouse& mouse, bool onPlot);
    /// The left button went down on the plot. It comes before the tool or the zoom hears of it.
    void Pressed(const dv::results::ChartMouse& mouse);
    /// After a right click that no tool took.
    void Unzoomed();
    /// On the axes, which is the way to the scaling dialog. It also comes while the chart is empty.
    void AxesDoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor Background() const;
    bool HasPlot() const;
    bool OnPlot(QPointF pixel) const;
    ChartTool* ActiveTool();
    void PaintPicture();
    void Hover(QPointF pixel);
    void RightClick(QPointF pixel);
    void CancelDrag();
    void ShowTool(bool onPlot);

    ChromatogramView& view;
    const Configuration& config;
    Operator& user;
    ErrorLog& errors;
    ChartContent content;
    ZoomTool zoom;
    ChartTool* tool = nullptr;
    bool zoomEnabled = true;
    bool dragging = false;
    bool scaled = false;
    bool failing = false;
    float readOutPosition = 0;
    QPixmap picture;
    QColor pictureBackground;
    bool pictureStale = true;
};

} // namespace dv::results
