#include "setup/ui/ChoiceBox.h"

#include "setup/SetupLists.h"

namespace dv::setup {

ChoiceBox::ChoiceBox(const QString& name, const QStringList& entries)
{
    setObjectName(name);
    if (entries.isEmpty()) {
        // The user's names can be long, and must not widen the page.
        setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
        setMinimumContentsLength(10);
    }
    SetEntries(entries);
    OnChosen([this](int index) { value = index; });
}

void ChoiceBox::SetEntries(const QStringList& entries)
{
    if (entries == shown)
        return;
    shown = entries;
    const QSignalBlocker quiet(this);
    clear();
    addItems(entries);
    Select(value < count() ? value : 0);
}

void ChoiceBox::SetValveEntries(const Configuration& config)
{
    SetEntries(ValveEntries(config));
    setEnabled(config.ValveCount > 0);
    setPlaceholderText(config.ValveCount > 0 ? QString() : itemText(0));
    Select(value);
}

void ChoiceBox::Select(int index)
{
    const QSignalBlocker quiet(this);
    value = index;
    setCurrentIndex(InRange(index, 0, count() - 1) ? index : -1);
}

void ChoiceBox::OnChosen(std::function<void(int)> chosen)
{
    connect(this, &QComboBox::currentIndexChanged, this, std::move(chosen));
}

} // namespace dv::setup
