#pragma once

#include "run/ui/SampleWindows.h"
#include "run/ui/frmChecklist.h"

namespace dv::run {

/// The windows between the Start button and the run; made ahead of the `RunEngine`, which is given them. They stay on
/// top and block nothing, so that Stop all can be pressed.
class StartWindows final : public StartPrompts {
public:
    explicit StartWindows(Operator& user);

    void ShowChecklist(const std::vector<formats::ChecklistItem>& items,
                       std::function<void(std::optional<QStringList>)> then) override;
    void AskSampleId(std::function<void(std::optional<Sample>)> then) override;
    void Dismiss() override;

    frmChecklist checklist;
    frmSampleId sampleId;

private:
    void Finish(int result);

    /// Of the window that is open.
    std::function<void(bool accepted)> answer;
};

} // namespace dv::run
