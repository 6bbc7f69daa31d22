#include "common/Text.h"
#include "results/Curves.h"

namespace dv::results {
namespace {

/// From a mark to its text, in pixels.
constexpr double LeaderLength = 12;

struct MarkLabel {
    QString Text;
    /// The mark's point, and the middle of the column in which the text stands.
    QPointF Foot;
    double Column = 0;
};

std::vector<MarkLabel> VisibleLabels(const Canvas& canvas, std::span<const formats::EventMark> marks)
{
    const QRectF& plot = canvas.Plot();
    const int channel = canvas.View().PeakValueChannel;
    std::vector<MarkLabel> labels;
    for (const formats::EventMark& mark : marks) {
        const double x = canvas.Scale().X(mark.Time);
        const float value = mark.Value[channel];
        if (!(x >= plot.left() && x <= plot.right()) || (channel != 0 && value == NoMaximum))
            continue;
        const bool onCurve = channel != 0 && std::isfinite(value);
        const double y = onCurve ? std::clamp(canvas.Scale().Y(value), plot.top(), plot.bottom()) : plot.bottom();
        labels.push_back({Trim(ToQString(mark.Label)), {x, y}, x});
    }
    std::ranges::stable_sort(labels, {}, &MarkLabel::Column);
    return labels;
}

/// Leaves as many labels, evenly chosen, as there are columns.
void ThinOut(std::vector<MarkLabel>& labels, std::size_t columns)
{
    if (labels.size() <= columns)
        return;
    for (std::size_t kept = 0; kept < columns; ++kept)
        labels[kept] = labels[kept * labels.size() / columns];
    labels.resize(columns);
}

void StepAside(std::vector<MarkLabel>& labels, const QRectF& plot, double pitch)
{
    double free = plot.left() + pitch / 2;
    for (MarkLabel& label : labels) {
        label.Column = std::max(label.Column, free);
        free = label.Column + pitch;
    }
    free = plot.right() - pitch / 2;
    for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
        label->Column = std::min(label->Column, free);
        free = label->Column - pitch;
    }
}

void DrawLabel(const Canvas& canvas, const MarkLabel& label, const QColor& colour)
{
    constexpr double Gap = 3;
    QPainter& painter = canvas.Painter();
    const QRectF& plot = canvas.Plot();
    const QFontMetricsF metrics(painter.font());
    const QString text = metrics.elidedText(label.Text, Qt::ElideRight, plot.height() - LeaderLength - 2 * Gap);
    const double length = metrics.horizontalAdvance(text);

    // A text that would pass the top is moved down until it ends there.
    const double start = std::max(label.Foot.y() - LeaderLength - Gap, plot.top() + Gap + length);
    canvas.Hairline({label.Foot.x(), start + Gap + LeaderLength}, {label.Column, start + Gap}, colour);

    painter.save();
    painter.setPen(colour);
    painter.translate(std::round(label.Column + metrics.capHeight() / 2), std::round(start));
    painter.rotate(-90);
    painter.drawText(QPointF(), text);
    painter.restore();
}

} // namespace

void DrawPeakNames(const Canvas& canvas, std::span<const formats::EventMark> marks, const QColor& colour)
{
    constexpr double ScreenPoints = 8, PaperPoints = 6;
    const ChromatogramView& view = canvas.View();
    const bool showsNoData = view.PeakValueChannel == 0 && view.TimeTicks.Count == 0 && !view.Zooming;
    if (showsNoData)
        return;
    canvas.SetFont(canvas.OnPaper() ? PaperPoints : ScreenPoints);
    const double pitch = QFontMetricsF(canvas.Painter().font()).height();
    std::vector<MarkLabel> labels = VisibleLabels(canvas, marks);
    ThinOut(labels, static_cast<std::size_t>(canvas.Plot().width() / pitch));
    StepAside(labels, canvas.Plot(), pitch);
    for (const MarkLabel& label : labels)
        DrawLabel(canvas, label, colour);
}

} // namespace dv::results
