#include "results/Axes.h"

#include "common/Text.h"

namespace dv::results {
namespace {

constexpr double ScreenFontPoints = 8.25;
/// In pixels.
constexpr double MajorTick = 7, MinorTick = 3, LabelGap = 3, WidestCaption = 72, ClosestTicks = 3;
constexpr int TimeTicksPerMajor = 10, ValueTicksPerMajor = 5;
/// Lies behind the ticks while the limits are ones that the user typed.
const QColor FixedScaleColour(255, 193, 7, 90);

QString Label(const AxisTicks& ticks, int tick)
{
    const QString text = FormatInvariant(static_cast<float>(ticks.At(tick)), ticks.Format);
    return text.toDouble() == 0 ? FormatInvariant(0, ticks.Format) : text;
}

double WidestLabel(const AxisTicks& ticks, const QFontMetricsF& metrics)
{
    return std::max(metrics.horizontalAdvance(Label(ticks, 0)), metrics.horizontalAdvance(Label(ticks, ticks.Count)));
}

/// Every how many ticks there is a label, so that each has `room` pixels.
int LabelStride(int wanted, double tickDistance, double room)
{
    constexpr int Sparsest = 1000;
    int stride = wanted;
    while (stride * tickDistance < room && stride < Sparsest)
        stride = stride == 2 ? 5 : stride * 2;
    return stride;
}

/// A short axis on the screen would have only one or two major ticks, so the ones halfway between are labelled too.
int WantedTimeStride(int count)
{
    if (count < TimeTicksPerMajor)
        return 1;
    return count < 3 * TimeTicksPerMajor ? TimeTicksPerMajor / 2 : TimeTicksPerMajor;
}

void Write(const Canvas& canvas, QPointF anchor, Qt::Alignment alignment, const QString& text, const QColor& colour)
{
    const QFontMetricsF metrics(canvas.Painter().font());
    const double width = metrics.horizontalAdvance(text);
    const double left = anchor.x() - (alignment & Qt::AlignRight ? width : width / 2);
    const double baseline = anchor.y() + (alignment & Qt::AlignVCenter ? metrics.capHeight() / 2 : metrics.ascent());
    canvas.Painter().setPen(colour);
    canvas.Painter().drawText(QPointF(left, baseline), text);
}

/// How one axis is drawn; lengths are pixels.
struct AxisLook {
    double Major, Minor;
    /// From the plot's edge to the labels.
    double LabelDistance;
    QColor TickColour, LabelColour;
    /// Invalid for no grid.
    QColor GridColour;
    /// No label reaches beyond this x, or above this y: the unit stands there.
    double LabelLimit;
    /// The last tenth of the time ticks, and the last one, carry no label.
    bool SparesLastTenth = false;
};

void DrawTimeAxis(const Canvas& canvas, const AxisLook& look)
{
    const AxisTicks& ticks = canvas.View().TimeTicks;
    if (ticks.Count <= 0)
        return;
    const QRectF& plot = canvas.Plot();
    const QFontMetricsF metrics(canvas.Painter().font());
    const auto xOf = [&](int tick) { return canvas.Scale().X(ticks.At(tick) / canvas.View().UnitFactor); };
    const double distance = std::abs(xOf(1) - xOf(0));
    // Paper keeps to the major ticks, however few of them there are.
    const bool shortAxis = !canvas.OnPaper() && ticks.Count < TimeTicksPerMajor;
    const int wanted = canvas.OnPaper() ? TimeTicksPerMajor : WantedTimeStride(ticks.Count);
    const int stride = LabelStride(wanted, distance, WidestLabel(ticks, metrics) + metrics.height());
    const int labelsEnd = look.SparesLastTenth ? ticks.Count - ticks.Count / 10 : ticks.Count + 1;

    for (int tick = 0; tick <= ticks.Count; ++tick) {
        const double x = xOf(tick);
        const bool labelled = tick % stride == 0;
        const bool major = labelled || shortAxis || tick % TimeTicksPerMajor == 0;
        if (major || distance >= ClosestTicks)
            canvas.Hairline({x, plot.bottom()}, {x, plot.bottom() + (major ? look.Major : look.Minor)},
                            look.TickColour);
        if (!labelled)
            continue;
        if (look.GridColour.isValid())
            canvas.Hairline({x, plot.top()}, {x, plot.bottom()}, look.GridColour);
        const QString label = Label(ticks, tick);
        if (tick < labelsEnd && x + metrics.horizontalAdvance(label) / 2 <= look.LabelLimit)
            Write(canvas, {x, plot.bottom() + look.LabelDistance}, Qt::AlignHCenter, label, look.LabelColour);
    }
}

void DrawValueAxis(const Canvas& canvas, const AxisLook& look)
{
    const AxisTicks& ticks = canvas.View().ValueTicks;
    if (ticks.Count <= 0)
        return;
    const QRectF& plot = canvas.Plot();
    const double distance = plot.height() / ticks.Count;
    const int stride = LabelStride(ValueTicksPerMajor, distance, QFontMetricsF(canvas.Painter().font()).height());

    for (int tick = 0; tick <= ticks.Count; ++tick) {
        const double y = plot.bottom() - tick * distance;
        const bool major = tick % ValueTicksPerMajor == 0;
        if (major || distance >= ClosestTicks)
            canvas.Hairline({plot.left() - (major ? look.Major : look.Minor), y}, {plot.left(), y}, look.TickColour);
        if (tick % stride != 0)
            continue;
        if (look.GridColour.isValid())
            canvas.Hairline({plot.left(), y}, {plot.right(), y}, look.GridColour);
        if (y >= look.LabelLimit)
            Write(canvas, {plot.left() - look.LabelDistance, y}, Qt::AlignRight | Qt::AlignVCenter, Label(ticks, tick),
                  look.LabelColour);
    }
}

/// Lets a painter leave the plot for as long as it lives.
class OutsidePlot {
public:
    explicit OutsidePlot(const Canvas& canvas) : painter(canvas.Painter())
    {
        painter.save();
        painter.setClipping(false);
    }
    ~OutsidePlot() { painter.restore(); }

private:
    QPainter& painter;
};

} // namespace

QRectF PlotWithin(const QRectF& picture, const ChromatogramView& view, const QFont& font)
{
    const QFontMetricsF labels(ChartFont(font, ScreenFontPoints));
    const QFontMetricsF captions(ChartFont(font, ScreenFontPoints, true));
    // Room for five digits is always there, so that stacked charts line up and a growing range moves nothing.
    const double text = std::max({labels.horizontalAdvance("00000"), WidestLabel(view.ValueTicks, labels),
                                  std::min(captions.horizontalAdvance(view.ValueTicks.Caption), WidestCaption)});
    const double left = std::ceil(text) + MajorTick + 3 * LabelGap;
    const double line = std::ceil(labels.height());
    return picture.adjusted(left, std::ceil(line / 2) + LabelGap, -4 * LabelGap, -(MajorTick + line + 2 * LabelGap));
}

void DrawAxes(const Canvas& canvas)
{
    const OutsidePlot outside(canvas);
    const QRectF& plot = canvas.Plot();
    const ChromatogramView& view = canvas.View();
    if (view.FixedScale) {
        canvas.Fill({plot.left() - MajorTick, plot.top(), MajorTick, plot.height() + MajorTick}, FixedScaleColour);
        canvas.Fill({plot.left(), plot.bottom(), plot.width(), MajorTick}, FixedScaleColour);
    }

    canvas.SetFont(ScreenFontPoints, true);
    const QFontMetricsF metrics(canvas.Painter().font());
    AxisLook time{MajorTick, MinorTick, MajorTick + 1, canvas.Ink(0.5), canvas.Ink(0.8), canvas.Ink(0.07), 0};
    AxisLook value = time;
    time.LabelLimit = plot.right() - metrics.horizontalAdvance(view.TimeTicks.Caption) - 2 * LabelGap;
    time.SparesLastTenth = true;
    value.LabelLimit = plot.top() + metrics.height();
    value.LabelDistance = MajorTick + LabelGap;
    Write(canvas, {plot.right(), plot.bottom() + time.LabelDistance}, Qt::AlignRight, view.TimeTicks.Caption,
          canvas.Ink());
    Write(canvas, {plot.left() - value.LabelDistance, plot.top()}, Qt::AlignRight | Qt::AlignVCenter,
          metrics.elidedText(view.ValueTicks.Caption, Qt::ElideRight, WidestCaption), canvas.Ink());

    canvas.SetFont(ScreenFontPoints);
    DrawTimeAxis(canvas, time);
    DrawValueAxis(canvas, value);
}

void PrintAxes(const Canvas& canvas, const PrintedAxes& style)
{
    constexpr double NoLimit = std::numeric_limits<double>::infinity();
    const OutsidePlot outside(canvas);
    const QRectF& plot = canvas.Plot();
    const double width = plot.width(), height = plot.height();
    canvas.Fill(plot, canvas.Background());
    canvas.SetFont(style.FontPoints, style.Bold);
    DrawTimeAxis(canvas, {0.04 * height, 0.02 * height, 0.04 * height, canvas.Ink(), canvas.Ink(), {}, NoLimit});
    DrawValueAxis(canvas, {0.02 * width, 0.01 * width, 0.03 * width, canvas.Ink(), canvas.Ink(), {}, -NoLimit});
    DrawFrame(canvas);
    if (!style.Units)
        return;

    const double line = QFontMetricsF(canvas.Painter().font()).height();
    const QPointF below(plot.right() + 0.03 * width, plot.bottom() + std::max(0.07 * height, 0.04 * height + line));
    const QPointF above(plot.left() - 0.01 * width, plot.top() - std::max(0.05 * height, line));
    Write(canvas, below, Qt::AlignRight, "[ " + canvas.View().TimeTicks.Caption + " ]", canvas.Ink());
    Write(canvas, above, Qt::AlignRight | Qt::AlignVCenter, "[ " + canvas.View().ValueTicks.Caption + " ]",
          canvas.Ink());
}

void DrawFrame(const Canvas& canvas)
{
    const OutsidePlot outside(canvas);
    const QRectF& plot = canvas.Plot();
    const QColor axis = canvas.Ink(canvas.OnPaper() ? 1 : 0.5), border = canvas.Ink(canvas.OnPaper() ? 1 : 0.15);
    canvas.Hairline(plot.topLeft(), plot.topRight(), border);
    canvas.Hairline(plot.topRight(), plot.bottomRight(), border);
    canvas.Hairline(plot.topLeft(), plot.bottomLeft(), axis);
    canvas.Hairline(plot.bottomLeft(), plot.bottomRight(), axis);
}

} // namespace dv::results
