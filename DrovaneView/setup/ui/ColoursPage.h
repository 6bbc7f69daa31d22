#pragma once

#include "common/Configuration.h"
#include "common/ui/ColourButton.h"
#include "setup/ui/SetupPage.h"

class QCheckBox;

namespace dv::setup {

/// Which items the chromatogram and the method graphics draw, and in which colours.
class ColoursPage : public SetupPage {
public:
    ColoursPage(Configuration& config, Operator& user);

    void Fill() override;

private:
    struct Item {
        /// The backgrounds have none.
        QCheckBox* Drawn = nullptr;
        ColourButton* Swatch = nullptr;
    };

    QLayout* MakeItem(int entry, Operator& user);

    Configuration& config;
    std::array<Item, ProgramColour::DisplayBackground + 1> items;
};

} // namespace dv::setup
