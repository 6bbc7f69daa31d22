#include "acquisition/ui/IntegrationToolbar.h"

#include "integration/ui/StoredChartWindow.h"
#include "integration/ui/frmIntegrationTools.h"

namespace dv::acquisition {

IntegrationToolbar::IntegrationToolbar(const Services& services, integration::Reintegration& reintegration,
                                       integration::StoredChartWindow& picture, integration::frmIntegrationTools& tools,
                                       QWidget& peakResults)
    : ResultToolbar("ToolbarIntegration", services, reintegration.IntegrationView), reintegration(reintegration),
      picture(picture), tools(tools)
{
    const auto open = [&, this](const QStringList& paths) {
        reintegration.Open(paths.first(), window(), [&tools] { tools.Open(); });
    };
    AddOpen([this, open] { ChooseResultFiles(FileRequest::Purpose::Open, FolderOf::Integration, open); },
            services.Config.IntegrationHistory, [this](const QString& path) { OpenRecentFile(path); });
    AddChannels("Channel", "UserChannel", [&](int channel, bool) { reintegration.ShowChannel(channel); });
    AddPeakResults(peakResults);
    addSeparator();
    AddCheck(
        {"IntegrationTools", "Integration Tools Window", "integration-tools"}, [&] { return tools.isVisible(); },
        [&](bool) { tools.Open(); });
    Follow(tools);
    connect(&reintegration, &integration::Reintegration::Changed, this, &IntegrationToolbar::ShowState);
}

void IntegrationToolbar::OpenRecentFile(const QString& path)
{
    reintegration.Open(path, window(), [this, path] {
        picture.SetStatus("Chromatogram: " + path);
        tools.Open();
    });
}

} // namespace dv::acquisition
