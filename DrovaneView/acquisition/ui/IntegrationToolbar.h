#pragma once

#include "acquisition/ui/ResultToolbar.h"

namespace dv::integration {
class Reintegration;
class StoredChartWindow;
class frmIntegrationTools;
} // namespace dv::integration

namespace dv::acquisition {

/// Opens a stored run for integration, chooses its channel and brings up the tools.
class IntegrationToolbar : public ResultToolbar {
public:
    IntegrationToolbar(const Services& services, integration::Reintegration& reintegration,
                       integration::StoredChartWindow& picture, integration::frmIntegrationTools& tools,
                       QWidget& peakResults);

    void OpenRecentFile(const QString& path);

private:
    integration::Reintegration& reintegration;
    integration::StoredChartWindow& picture;
    integration::frmIntegrationTools& tools;
};

} // namespace dv::acquisition
