#include "methodgraphics/FunctionBars.h"

#include "method/LineParameters.h"

namespace dv::methodgraphics {
namespace {

using formats::TimeTableFunction;

/// In pixels.
constexpr double BarWidth = 2, BandHeight = 3, Reach = 4;

std::optional<QRectF> PlaceRangeBar(const results::ChartScale& scale, const formats::TimeTableLine& line)
{
    const auto threshold = method::ParametersOf<method::ThresholdLine>(line);
    if (!(threshold.Level >= scale.Range().ValueMin && threshold.Level <= scale.Range().ValueMax))
        return std::nullopt;
    const double left = scale.X(line.Position);
    // The band hangs below its level, but one on the bottom edge has to stay in sight.
    const double top = std::min(scale.Y(threshold.Level), scale.Plot().bottom() - BandHeight);
    return QRectF(left, top, std::max(BarWidth, scale.X(threshold.End) - left), BandHeight);
}

double Distance(const QRectF& box, QPointF pixel)
{
    return std::max(
        {0.0, box.left() - pixel.x(), pixel.x() - box.right(), box.top() - pixel.y(), pixel.y() - box.bottom()});
}

} // namespace

std::optional<int> ColourEntryOf(TimeTableFunction function)
{
    // Information is written in the colour of the annotations, and the second wavelength is never drawn.
    if (function == TimeTableFunction::DisplayInformation)
        return ProgramColour::AnnotationText;
    if (function == TimeTableFunction::UvWavelength2)
        return std::nullopt;
    return ProgramColour::OfFunction(function);
}

std::optional<FunctionBar> PlaceFunctionBar(const results::ChartScale& scale, const formats::TimeTableLine& line,
                                            const Configuration& config)
{
    const std::optional<int> entry = ColourEntryOf(line.Function);
    if (!entry || !config.ProgramColours[*entry].Flag || !std::isfinite(line.Position))
        return std::nullopt;
    const QColor& colour = config.ProgramColours[*entry].Colour;
    if (line.Function == TimeTableFunction::Threshold) {
        const std::optional<QRectF> band = PlaceRangeBar(scale, line);
        return band ? std::optional(FunctionBar{*band, colour}) : std::nullopt;
    }
    const double height = scale.Plot().height() / 3;
    return FunctionBar{{scale.X(line.Position), scale.Plot().bottom() - height, BarWidth, height}, colour};
}

void DisplayFunctionLines(const results::Canvas& canvas, std::span<const formats::TimeTableLine> lines,
                          const Configuration& config)
{
    for (const formats::TimeTableLine& line : lines) {
        const std::optional<FunctionBar> bar = PlaceFunctionBar(canvas.Scale(), line, config);
        if (bar && bar->Box.intersects(canvas.Plot()))
            canvas.Fill(bar->Box, bar->Colour);
    }
}

int FunctionBarAt(const results::ChartScale& scale, std::span<const formats::TimeTableLine> lines,
                  const Configuration& config, QPointF pixel, int preferred)
{
    int found = method::NoLine;
    double nearest = Reach;
    for (int index = 0; index < std::ssize(lines); ++index) {
        const std::optional<FunctionBar> bar = PlaceFunctionBar(scale, lines[index], config);
        if (!bar)
            continue;
        const double distance = Distance(bar->Box, pixel);
        const bool keepsPreferred = found != method::NoLine && found == preferred;
        if (distance < nearest || (distance == nearest && !keepsPreferred)) {
            nearest = distance;
            found = index;
        }
    }
    return found;
}

} // namespace dv::methodgraphics
