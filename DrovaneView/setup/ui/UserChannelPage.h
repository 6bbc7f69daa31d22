#pragma once

#include "setup/ui/Controls.h"
#include "setup/ui/SetupPage.h"

namespace dv::setup {

/// The computed channel: an expression of up to eight sources, and the polynomial that it is put through.
class UserChannelPage : public SetupPage {
public:
    explicit UserChannelPage(Configuration& config);

    void Fill() override;
    void CopyBack() override;
    void RefreshLists() override;

private:
    static constexpr int SourceCount = 8, CoefficientCount = 4;

    QWidget* MakeExpression();
    QWidget* MakePolynomial();
    void ClearAfter(int operation);
    void ShowExpressionEnd();

    Configuration& config;
    QGridLayout* expression = nullptr;
    Numbered<ChoiceBox*, SourceCount> sources{};
    Numbered<ChoiceBox*, SourceCount - 1> operations{};
    Numbered<NumberEdit*, CoefficientCount> coefficients{};
    QLabel* equalsX;
    QLabel* channelName;
};

} // namespace dv::setup
