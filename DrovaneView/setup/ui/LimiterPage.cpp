#include "setup/ui/LimiterPage.h"

#include "setup/SetupLists.h"

namespace dv::setup {

void LimiterPage::LimitRow::Show() const
{
    constexpr std::array Patterns{"0", "0.0", "0.00"};
    Box->SetPattern(Patterns.at(Unit->Value()));
    Box->SetValue(static_cast<float>(Stored / Factors.at(Unit->Value())));
}

void LimiterPage::LimitRow::CopyBack() const
{
    StoredUnit = Unit->Value();
    if (Box->IsEdited())
        Stored = static_cast<float>(Box->Value() * Factors.at(StoredUnit));
    Show();
}

LimiterPage::LimiterPage(Configuration& config)
    : config(config), limiter(config.Limiter),
      activation(config, "LimiterActivation",
                 {limiter.ActivationValve, limiter.ActivationValvePosition, limiter.ActivationOutput,
                  limiter.ActivationInput, limiter.ActivationOutputState, limiter.ActivationInputState,
                  limiter.ActivationAuxState},
                 TriggerLists::NewValve::FirstPosition),
      outputValve(new ChoiceBox("cboLimiterOutputValve")), outputPulse(new ChoiceBox("cboLimiterOutputEv")),
      limits{LimitRow{limiter.MaxVolume,
                      limiter.VolumeUnit,
                      {0.001, 1, 1000},
                      Named<NumberEdit>("txtLimiterVolume"),
                      new ChoiceBox("cboLimiterVolUnit", {"µl", "ml", "l"})},
             LimitRow{limiter.MaxTime,
                      limiter.TimeUnit,
                      {1, 60, 3600},
                      Named<NumberEdit>("txtLimiterTime"),
                      new ChoiceBox("cboLimiterTimeUnit", {"sec", "min", "h"})}}
{
    SetContent(*this, MakeColumn({MakeActivation(), MakeOutput(), MakeValue()}));
}

QWidget* LimiterPage::MakeActivation()
{
    int source = 0;
    for (const char* caption :
         {"Serial controlled Valve", "I/O Control Output", "I/O Control Input", "Auxiliary Output"}) {
        ++source;
        sources.addButton(Named<QCheckBox>(Indexed("chkLimiterActivation", source), caption), source);
    }
    // At most one is ticked; an exclusive group would not let the last tick go.
    sources.setExclusive(false);
    connect(&sources, &QButtonGroup::buttonToggled, this, [this](QAbstractButton* box, bool ticked) {
        for (QAbstractButton* other : sources.buttons()) {
            if (ticked && other != box)
                other->setChecked(false);
        }
    });
    return MakeCard("Limiter activation", activation.LayOut(sources.buttons()));
}

QWidget* LimiterPage::MakeOutput()
{
    int kind = 0;
    for (const char* caption : {"Serial Controlled Collector ( Next Vial )",
                                "Serial Controlled Valve ( Next Position )", "I/O Control ( Pulse )"})
        AddOption(outputKinds, "optLimiterOutput", kind++, caption);
    QGridLayout* grid = MakeDeviceGrid(outputKinds.buttons());
    grid->addWidget(outputValve, 1, 1);
    grid->addWidget(outputPulse, 2, 1);
    return MakeCard("Limiter Output", grid);
}

QWidget* LimiterPage::MakeValue()
{
    QGridLayout* grid = MakeDeviceGrid({AddOption(limitTypes, "optLimitType", 0, "Volume Limit"),
                                        AddOption(limitTypes, "optLimitType", 1, "Time Limit")});
    int row = 0;
    for (const LimitRow& limit : limits) {
        limit.Unit->setMinimumWidth(70);
        limit.Unit->OnChosen([&limit](int) { limit.Show(); });
        grid->addLayout(MakeRow({limit.Box, limit.Unit}), row++, 1);
    }
    return MakeCard("Limiter Value", grid);
}

void LimiterPage::Fill()
{
    RefreshLists();
    for (QAbstractButton* box : sources.buttons())
        box->setChecked(sources.id(box) == static_cast<int>(limiter.ActivationSource));
    activation.Fill();
    outputKinds.button(static_cast<int>(limiter.OutputKind))->setChecked(true);
    outputValve->Select(limiter.OutputValve);
    outputPulse->Select(limiter.OutputDigitalOutput);
    limitTypes.button(static_cast<int>(limiter.LimitType))->setChecked(true);
    for (const LimitRow& limit : limits) {
        limit.Unit->Select(limit.StoredUnit);
        limit.Show();
    }
}

void LimiterPage::CopyBack()
{
    limiter.ActivationSource = LimiterSettings::Source::None;
    for (QAbstractButton* box : sources.buttons()) {
        if (box->isChecked())
            limiter.ActivationSource = static_cast<LimiterSettings::Source>(sources.id(box));
    }
    activation.CopyBack();
    limiter.OutputKind = static_cast<LimiterSettings::Output>(outputKinds.checkedId());
    limiter.OutputValve = outputValve->Value();
    limiter.OutputDigitalOutput = outputPulse->Value();
    limiter.LimitType = static_cast<LimiterSettings::Limit>(limitTypes.checkedId());
    for (const LimitRow& limit : limits)
        limit.CopyBack();
}

void LimiterPage::RefreshLists()
{
    activation.Refresh();
    outputValve->SetValveEntries(config);
    outputPulse->SetEntries(OutputEntries(config));
}

} // namespace dv::setup
