#pragma once

#include "common/Configuration.h"
#include "setup/ui/SetupPage.h"

namespace dv::setup {

class DeadTimeGroup;

/// By which volume or time each switching device is delayed.
class DeadTimePage : public SetupPage {
public:
    explicit DeadTimePage(Configuration& config);

    void Fill() override;
    void RefreshLists() override;

private:
    const Configuration& config;
    DeadTimeGroup *collector, *valves, *outputs, *aux;
};

} // namespace dv::setup
