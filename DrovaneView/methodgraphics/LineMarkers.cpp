#include "methodgraphics/LineMarkers.h"

#include "methodgraphics/FunctionBars.h"
#include "results/LabelColumns.h"

namespace dv::methodgraphics {
namespace {

using results::Canvas;

constexpr double CaptionPoints = 6;
/// As shares of the plot's width and height.
constexpr double MarkerWidth = 0.004, MarkerHeight = 0.2, BandHeight = 0.008, LeaderHeight = 0.025;
/// In pixels.
constexpr double Gap = 2;
/// Keeps a caption readable where a band crosses it.
constexpr QColor Veil{255, 255, 255, 180};

struct Caption {
    QString Text;
    /// The line's marker or band.
    QRectF Marker;
    /// For a caption that reads upwards, the x of its middle.
    double Column = 0;
};

/// Writes captions and remembers the room that they take.
class CaptionWriter {
public:
    explicit CaptionWriter(const Canvas& canvas) : canvas(canvas), plot(canvas.Plot()), metrics(canvas.Painter().font())
    {}

    double Pitch() const { return metrics.height(); }
    void KeepClear(const QRectF& box) { taken.push_back(box); }

    void WriteUpwards(const Caption& caption)
    {
        const double start = caption.Marker.top() - LeaderHeight * plot.height();
        const QString text = metrics.elidedText(caption.Text, Qt::ElideRight, start - plot.top() - Gap);
        const double length = metrics.horizontalAdvance(text);
        canvas.Hairline({caption.Marker.center().x(), caption.Marker.top()}, {caption.Column, start + Gap},
                        canvas.Ink());
        taken.emplace_back(caption.Column - Pitch() / 2, start - length, Pitch(), length);
        canvas.Fill(taken.back(), Veil);

        QPainter& painter = canvas.Painter();
        painter.save();
        painter.translate(taken.back().left() + metrics.ascent(), start);
        painter.rotate(-90);
        painter.drawText(QPointF(), text);
        painter.restore();
    }

    /// Above its band, or in the nearest row that has room close to it; false when none has.
    bool WriteLevel(const Caption& caption)
    {
        const double width = metrics.horizontalAdvance(caption.Text);
        const QPointF wanted(std::min(caption.Marker.left() + Gap, plot.right() - Gap - width),
                             caption.Marker.top() - Pitch() - Gap / 2);
        const int rows = static_cast<int>(plot.height() / Pitch());
        for (int attempt = 0; attempt < 2 * rows; ++attempt) {
            const int rowsUp = attempt % 2 == 1 ? attempt / 2 + 1 : -attempt / 2;
            const QRectF box = MovedClear({wanted - QPointF(0, rowsUp * (Pitch() + Gap)), QSizeF(width, Pitch())});
            if (!plot.contains(box) || box.left() > std::max(caption.Marker.center().x(), wanted.x() + width / 2))
                continue;
            taken.push_back(box);
            canvas.Painter().setPen(canvas.Ink());
            canvas.Painter().drawText(box.topLeft() + QPointF(0, metrics.ascent()), caption.Text);
            return true;
        }
        return false;
    }

private:
    /// To the right, until it covers no other caption.
    QRectF MovedClear(QRectF box) const
    {
        const auto covered = [&box](const QRectF& other) { return other.intersects(box); };
        for (auto other = std::ranges::find_if(taken, covered); other != taken.end();
             other = std::ranges::find_if(taken, covered))
            box.moveLeft(other->right() + Gap);
        return box;
    }

    const Canvas& canvas;
    QRectF plot;
    QFontMetricsF metrics;
    std::vector<QRectF> taken;
};

/// Nothing for a line outside the shown positions.
std::optional<QRectF> MarkerOf(const Canvas& canvas, const formats::TimeTableLine& line)
{
    const results::ChartRange& range = canvas.Scale().Range();
    const QRectF& plot = canvas.Plot();
    if (line.Function != formats::TimeTableFunction::Threshold) {
        if (!(line.Position >= range.TimeMin && line.Position <= range.TimeMax))
            return std::nullopt;
        const double height = MarkerHeight * plot.height();
        return QRectF(canvas.Scale().X(line.Position), plot.bottom() - height, MarkerWidth * plot.width(), height);
    }
    const auto threshold = method::ParametersOf<method::ThresholdLine>(line);
    if (!(threshold.End > range.TimeMin && line.Position < range.TimeMax) ||
        !(threshold.Level >= range.ValueMin && threshold.Level <= range.ValueMax))
        return std::nullopt;
    QRectF band = canvas.Scale().Band(std::max(line.Position, range.TimeMin), std::min(threshold.End, range.TimeMax));
    band.setHeight(BandHeight * plot.height());
    band.moveTop(std::max(canvas.Scale().Y(threshold.Level) - band.height(), plot.top()));
    return band;
}

} // namespace

int PrintLineMarkers(const Canvas& canvas, std::span<const formats::TimeTableLine> lines, const PrintedLineTexts& texts,
                     const Configuration& config)
{
    std::vector<Caption> upright, level;
    for (const formats::TimeTableLine& line : lines) {
        const std::optional<int> entry = ColourEntryOf(line.Function);
        const std::optional<QRectF> marker = MarkerOf(canvas, line);
        if (!entry || !config.ProgramColours[*entry].Flag || !marker)
            continue;
        canvas.Fill(*marker, config.ProgramColours[*entry].Colour);
        const QString text = texts.PlotCaption(line);
        if (line.Function == formats::TimeTableFunction::Threshold)
            level.push_back({text, *marker});
        else if (!text.isEmpty())
            upright.push_back({text, *marker, marker->center().x()});
    }

    canvas.SetFont(CaptionPoints);
    CaptionWriter writer(canvas);
    const std::size_t wanted = upright.size();
    results::SpreadOverColumns(upright, canvas.Plot().adjusted(Gap, 0, -Gap, 0), writer.Pitch());
    for (const Caption& caption : upright)
        writer.WriteUpwards(caption);
    for (const Caption& caption : level)
        writer.KeepClear(caption.Marker);
    auto leftOut = static_cast<int>(wanted - upright.size());
    for (const Caption& caption : level)
        leftOut += writer.WriteLevel(caption) ? 0 : 1;
    return leftOut;
}

} // namespace dv::methodgraphics
