#include "integration/ui/frmReconstruction.h"

#include "integration/Reconstruction.h"
#include "methodgraphics/Overlays.h"

namespace dv::integration {

frmReconstruction::frmReconstruction(Reconstruction& shown, Configuration& config, Operator& user, ErrorLog& errors)
    : StoredChartWindow(
          "Reconstruction", results::ViewMode::Reconstruction, shown.ReconstructionView, config, user, errors,
          {.Paint =
               [&](const results::Canvas& canvas) { methodgraphics::DrawReconstruction(canvas, shown.Run, config); },
           .ReadOutAt =
               [this, &shown](float position) {
                   return results::ShowPeakvalue(shown.ReconstructionView, shown.Run, cursorPlaced ? position : 0);
               }})
{
    connect(chart, &results::ChartWidget::Hovered, this,
            [this](const results::ChartMouse&, bool onPlot) { cursorPlaced = cursorPlaced || onPlot; });
    connect(&shown, &Reconstruction::Changed, this, [this, &shown] {
        cursorPlaced = false;
        ShowFileStatus(shown.Run);
        Refresh();
    });
}

} // namespace dv::integration
