#pragma once

#include "setup/ui/SetupPage.h"
#include "setup/ui/TriggerLists.h"

namespace dv::setup {

/// What activates the fraction limiter, what it switches, and its limit.
class LimiterPage : public SetupPage {
public:
    explicit LimiterPage(Configuration& config);

    void Fill() override;
    void CopyBack() override;
    void RefreshLists() override;

private:
    /// A limit that is stored in one unit and shown in one of three.
    struct LimitRow {
        float& Stored;
        int& StoredUnit;
        /// What one of each unit is worth in the stored one.
        std::array<double, 3> Factors;
        NumberEdit* Box;
        ChoiceBox* Unit;

        void Show() const;
        void CopyBack() const;
    };

    QWidget* MakeActivation();
    QWidget* MakeOutput();
    QWidget* MakeValue();

    const Configuration& config;
    LimiterSettings& limiter;
    QButtonGroup sources, outputKinds, limitTypes;
    TriggerLists activation;
    ChoiceBox *outputValve, *outputPulse;
    std::array<LimitRow, 2> limits;
};

} // namespace dv::setup
