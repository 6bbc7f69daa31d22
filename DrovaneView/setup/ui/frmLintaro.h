#pragma once

#include "common/ui/ColourButton.h"
#include "setup/ui/Controls.h"

#include <QDialog>

namespace dv::setup {

/// The channel dialog: everything about the channel of the active analysis window. It stays on top.
class frmLintaro : public QDialog {
    Q_OBJECT
public:
    /// `mayStore` is asked once the values are fit to be stored; it tells the operator itself why not.
    frmLintaro(Configuration& config, Operator& user, std::function<bool()> mayStore);

    /// Shows the record of channel 1 to 18; what was not applied is dropped.
    void FormUpdate(int newChannel);

signals:
    /// The channel's record has been written; it stood as `before`.
    void Applied(int channel, const dv::ChannelProperties& before);
    /// "OK" has applied the values. Whoever saves them closes the dialog.
    void SaveRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    QLayout* MakeValues();
    QLayout* MakeColours();
    /// Stores the values, or beeps and points at the first that cannot be, or is refused by `mayStore`.
    bool GetParameter();
    QLineEdit* FirstInvalidBox() const;

    Configuration& config;
    Operator& user;
    const std::function<bool()> mayStore;
    int channel = 1;
    /// The next activation only is the return from the colour dialog.
    bool colourDialogOpen = false;
    QLineEdit *name, *dimension;
    QCheckBox* autoScaling;
    NumberEdit *maximum, *minimum, *offset, *factor;
    ColourButton *currentColour, *lastColour, *printerColour;
};

} // namespace dv::setup
