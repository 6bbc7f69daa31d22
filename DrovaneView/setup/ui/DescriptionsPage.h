#pragma once

#include "common/Configuration.h"
#include "setup/ui/SetupPage.h"

namespace dv::setup {

class DescriptionGroup;

/// The user's own names for outputs, inputs, valves and dispensers, and for the positions of the last two.
class DescriptionsPage : public SetupPage {
public:
    explicit DescriptionsPage(Configuration& config);

    void Fill() override { RefreshLists(); }
    void RefreshLists() override;

private:
    const Configuration& config;
    DescriptionGroup *outputs, *inputs, *valves, *dispensers;
};

} // namespace dv::setup
