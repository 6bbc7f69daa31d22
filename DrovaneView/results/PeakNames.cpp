#include "common/Text.h"
#include "results/Curves.h"
#include "results/LabelColumns.h"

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
    return labels;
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
    SpreadOverColumns(labels, canvas.Plot(), pitch);
    for (const MarkLabel& label : labels)
        DrawLabel(canvas, label, colour);
}

} // namespace dv::results
