#pragma once

#include "common/Configuration.h"

#include <QComboBox>

namespace dv::setup {

/// A drop-down list for a stored list index. An index that it has no entry for is kept until another is chosen.
class ChoiceBox : public QComboBox {
public:
    explicit ChoiceBox(const QString& name, const QStringList& entries = {});

    /// The choice stays while its entry exists, and otherwise becomes the first.
    void SetEntries(const QStringList& entries);
    /// The valves, or a disabled list that says that there are none.
    void SetValveEntries(const Configuration& config);
    void Select(int index);
    int Value() const { return value; }
    bool IsUnmatched() const { return isEnabled() && count() > 0 && value >= count(); }
    /// `chosen` is called when the user has changed the choice.
    void OnChosen(std::function<void(int)> chosen);

private:
    QStringList shown;
    int value = 0;
};

} // namespace dv::setup
