#pragma once

#include "setup/ui/Controls.h"

namespace dv::setup {

/// The lists that say which device event activates the limiter or writes an annotation: a row each for a valve's
/// position, a digital output, a digital input and the auxiliary output.
class TriggerLists {
public:
    /// The fields of the record that the lists show.
    struct Fields {
        int &Valve, &ValvePosition, &Output, &Input;
        bool &OutputState, &InputState, &AuxState;
    };
    /// Which position is offered when the user chooses another valve.
    enum class NewValve { FirstPosition, StoredPosition };

    /// The lists are named "cbo", `name` and what they hold.
    TriggerLists(const Configuration& config, const QString& name, const Fields& fields, NewValve newValve);
    TriggerLists(const TriggerLists&) = delete;

    /// Lays the lists out beside the four buttons that choose a row.
    QGridLayout* LayOut(const QList<QAbstractButton*>& rowButtons);
    void Fill();
    void CopyBack();
    void Refresh();

private:
    void RefreshPositions();
    void OfferPosition();

    const Configuration& config;
    Fields fields;
    NewValve newValve;
    ChoiceBox *valve, *position, *output, *outputState, *input, *inputState, *auxState;
};

/// A grid for a button, a device list and a state list in each row, with the same columns on every page.
QGridLayout* MakeDeviceGrid(const QList<QAbstractButton*>& rowButtons);

} // namespace dv::setup
