#include "integration/ui/frmCompare.h"

#include "integration/Comparison.h"
#include "results/Curves.h"

#include <QKeyEvent>

namespace dv::integration {
namespace {

std::optional<QPoint> StepOf(const QKeyEvent& key)
{
    if (key.modifiers() & Qt::ControlModifier)
        return std::nullopt;
    switch (key.key()) {
    case Qt::Key_Left: return QPoint(-1, 0);
    case Qt::Key_Right: return QPoint(1, 0);
    case Qt::Key_Up: return QPoint(0, 1);
    case Qt::Key_Down: return QPoint(0, -1);
    default: return std::nullopt;
    }
}

} // namespace

frmCompare::frmCompare(Comparison& comparison, Configuration& config, Operator& user, ErrorLog& errors)
    : StoredChartWindow("Compare", results::ViewMode::Compare, comparison.CompareView, config, user, errors,
                        {.Paint =
                             [&](const results::Canvas& canvas) {
                                 comparison.PlotOnScreen = canvas.Plot().size();
                                 results::PlotComparison(canvas, comparison.Runs(), config, comparison.CompareShift());
                             }}),
      comparison(comparison)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(&comparison, &Comparison::Changed, this, [this] {
        SetStatus(this->comparison.StatusText());
        Refresh();
    });
}

void frmCompare::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<QPoint> step = StepOf(*event); step && comparison.CompareOffsetMode())
        comparison.ShiftBy(*step);
    else
        StoredChartWindow::keyPressEvent(event);
}

} // namespace dv::integration
