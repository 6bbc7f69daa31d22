#include "run/ui/StartWindows.h"

#include "common/ui/Widgets.h"

namespace dv::run {

StartWindows::StartWindows(Operator& user) : checklist(user)
{
    for (QDialog* window : std::initializer_list<QDialog*>{&checklist, &sampleId})
        QObject::connect(window, &QDialog::finished, window, [this](int result) { Finish(result); });
}

void StartWindows::ShowChecklist(const std::vector<formats::ChecklistItem>& items,
                                 std::function<void(std::optional<QStringList>)> then)
{
    Dismiss();
    answer = [this, then](bool accepted) { then(accepted ? std::optional(checklist.Entries()) : std::nullopt); };
    checklist.SetItems(items);
    BringUp(checklist);
}

void StartWindows::AskSampleId(std::function<void(std::optional<Sample>)> then)
{
    Dismiss();
    answer = [this, then](bool accepted) { then(accepted ? std::optional(sampleId.Entered()) : std::nullopt); };
    sampleId.Clear();
    BringUp(sampleId);
}

void StartWindows::Dismiss()
{
    answer = {};
    checklist.hide();
    sampleId.hide();
}

void StartWindows::Finish(int result)
{
    if (const auto then = std::exchange(answer, {}))
        then(result == QDialog::Accepted);
}

} // namespace dv::run
