#include "integration/ui/StoredChartWindow.h"

#include "common/Operator.h"
#include "common/ui/Widgets.h"

#include <QStatusBar>

namespace dv::integration {
namespace {

const QString NothingLoaded = "No Chromatogram loaded";

} // namespace

StoredChartWindow::StoredChartWindow(const QString& caption, results::ViewMode mode, results::ChromatogramView& view,
                                     Configuration& config, Operator& user, ErrorLog& errors,
                                     results::ChartContent content)
    : lblStatus(MakePlainLabel("lblStatus", NothingLoaded))
{
    setObjectName("frm" + caption);
    setWindowTitle(caption);

    content.Scale = [mode, &view, &config]() -> Result<results::Scaling> {
        return view.Loaded ? results::ScaleGrafic(mode, view, config) : results::Scaling::NothingToShow;
    };
    content.EmptyText = NothingLoaded;
    chart = Named<results::ChartWidget>("pic" + caption, view, config, user, errors, std::move(content));
    connect(chart, &results::ChartWidget::AxesDoubleClicked, this, [this, &view, &user] {
        if (view.Loaded)
            emit ScalingRequested();
        else
            user.Beep();
    });

    QLabel* heading = MakeHeading(caption);
    heading->setContentsMargins(4, 0, 10, 0);
    lblStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* statusBar = Named<QStatusBar>("StatusBar");
    statusBar->addWidget(heading);
    statusBar->addWidget(lblStatus, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(chart);
    layout->addWidget(statusBar);
}

void StoredChartWindow::SetStatus(const QString& text)
{
    lblStatus->setText(text);
}

void StoredChartWindow::ShowFileStatus(const results::StoredRun& run)
{
    SetStatus(run.IsLoaded() ? "Chromatogram:  " + run.Path : NothingLoaded);
}

} // namespace dv::integration
