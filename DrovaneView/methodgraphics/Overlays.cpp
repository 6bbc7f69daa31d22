#include "methodgraphics/Overlays.h"

#include "method/LineParameters.h"
#include "results/Curves.h"
#include "results/Polyline.h"

namespace dv::methodgraphics {
namespace {

using results::Canvas;

struct SolventLetter {
    QChar Letter;
    QColor Colour;
    /// The pixel row at which its line leaves the plot.
    double Level;
};

/// In pixels, from the plot's left edge or the run's start to the right edge. Empty without a composition line.
QPolygonF CourseOf(const Canvas& canvas, std::span<const formats::TimeTableLine> lines, int solvent)
{
    // 0 % and 100 % stay visible beside the frame.
    constexpr double Inset = 0.005;
    const QRectF& plot = canvas.Plot();
    const auto yOf = [&](float percent) {
        return plot.bottom() - plot.height() * std::clamp(percent / 100.0, Inset, 1 - Inset);
    };
    QPolygonF course;
    for (const formats::TimeTableLine& line : lines) {
        if (line.Function != formats::TimeTableFunction::CompositionMajorPump)
            continue;
        const QPointF point(canvas.Scale().X(line.Position),
                            yOf(method::ParametersOf<method::CompositionLine>(line).Shares[solvent]));
        if (!std::isfinite(point.x() + point.y()))
            continue;
        if (point.x() <= plot.left())
            course.clear();
        if (course.isEmpty() && point.x() > plot.left() && line.Position > 0)
            course << QPointF(canvas.Scale().X(0), yOf(0));
        course << point;
        if (point.x() > plot.right())
            return course;
    }
    if (!course.isEmpty())
        course << QPointF(plot.right(), course.last().y());
    return course;
}

double LevelAtRightEdge(const QPolygonF& course, const QRectF& plot)
{
    const QPointF last = course.last(), before = course[std::max<qsizetype>(course.size() - 2, 0)];
    if (last.x() <= std::max(plot.right(), before.x()))
        return last.y();
    return std::lerp(before.y(), last.y(), (plot.right() - before.x()) / (last.x() - before.x()));
}

/// Each letter stands below its line, or above one near the bottom, and left of any that it would cover.
void DrawLetters(const Canvas& canvas, const std::vector<SolventLetter>& letters)
{
    canvas.SetFont(8.25, true);
    const QFontMetricsF metrics(canvas.Painter().font());
    const QRectF& plot = canvas.Plot();
    std::vector<QRectF> taken;
    for (auto letter = letters.rbegin(); letter != letters.rend(); ++letter) {
        QRectF box(0, letter->Level + 1, metrics.height(), metrics.height());
        box.moveRight(plot.right() - 2);
        if (box.bottom() > plot.bottom())
            box.moveBottom(letter->Level - 1);
        while (std::ranges::any_of(taken, [&](const QRectF& other) { return other.intersects(box); }))
            box.translate(-box.width() - 1, 0);
        taken.push_back(box);
        canvas.Painter().setPen(letter->Colour);
        canvas.Painter().drawText(box, Qt::AlignCenter, letter->Letter);
    }
}

} // namespace

void DrawPeakWindows(const Canvas& canvas, std::span<const formats::PeakWindow> windows, const Configuration& config)
{
    const ColourEntry& entry = config.ProgramColours[ProgramColour::PeakWindow];
    if (!entry.Flag)
        return;
    const QColor colour = canvas.OnPaper() ? QColor(255, 192, 192) : entry.Colour;
    for (const formats::PeakWindow& window : windows)
        canvas.Fill(canvas.Scale().Band(window.StartPosition, window.EndPosition), colour);
    // The edges tell windows apart that touch or overlap.
    for (const formats::PeakWindow& window : windows) {
        canvas.VerticalLine(window.StartPosition, colour.darker(115));
        canvas.VerticalLine(window.EndPosition, colour.darker(115));
    }
}

void DrawGradient(const Canvas& canvas, std::span<const formats::TimeTableLine> lines, const Configuration& config)
{
    std::vector<SolventLetter> letters;
    for (int solvent = 0; solvent < SolventCount; ++solvent) {
        const ColourEntry& entry = config.ProgramColours[ProgramColour::SolventA + solvent];
        const QPolygonF course = entry.Flag ? CourseOf(canvas, lines, solvent) : QPolygonF();
        if (course.isEmpty())
            continue;
        results::StrokeCurve(canvas, course, entry.Colour);
        letters.push_back({QChar('A' + solvent), entry.Colour, LevelAtRightEdge(course, canvas.Plot())});
    }
    DrawLetters(canvas, letters);
}

void DrawReconstruction(const Canvas& canvas, const results::StoredRun& run, const Configuration& config)
{
    const results::ChromatogramView& view = canvas.View();
    if (view.ShowPeakWindows)
        DrawPeakWindows(canvas, run.WindowsInUse(), config);
    if (view.ShowGradient)
        DrawGradient(canvas, run.Method.Lines, config);
    results::PlotChromatogram(canvas, run, config);
    if (view.ShowEventMarks)
        results::DrawPeakNames(canvas, run.EventMarks, config.ProgramColours[ProgramColour::AnnotationText].Colour);
}

} // namespace dv::methodgraphics
