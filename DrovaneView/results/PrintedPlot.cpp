#include "results/PrintedPlot.h"

#include "common/Page.h"
#include "common/Text.h"

namespace dv::results {

QRectF PrintedPlot(Page& page, const QRectF& wanted, double frameLeft, const ChromatogramView& view,
                   const PrintedAxes& style)
{
    constexpr double LabelDistance = 0.03, UnitDistance = 0.01, Gap = 0.004;
    const AxisTicks& ticks = view.ValueTicks;
    page.SetFont(style.FontPoints, style.Bold);
    double reach = style.Units ? page.TextWidth("[ " + ticks.Caption + " ]") + UnitDistance * wanted.width() : 0;
    for (const int tick : {0, ticks.Count}) {
        const QString label = FormatInvariant(ticks.At(tick), ticks.Format);
        reach = std::max(reach, page.TextWidth(label) + LabelDistance * wanted.width());
    }
    const double left = std::max(wanted.left(), std::min(frameLeft + Gap + reach, wanted.center().x()));
    return page.InTwips(left, wanted.top(), wanted.right(), wanted.bottom());
}

} // namespace dv::results
