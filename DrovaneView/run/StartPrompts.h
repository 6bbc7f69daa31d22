#pragma once

#include "formats/MethodRecords.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace dv::run {

struct Sample {
    QString Id;
    QString Information;
};

/// The two windows that may stand between the Start button and the run. They only ask: the protocol lines, the
/// sample's place in the result and the Start button are run control's. Each call returns at once, and `then` gets
/// nothing when the window is cancelled or closed.
class StartPrompts {
public:
    virtual ~StartPrompts() = default;

    /// Confirms only when every item is done, with one text for each: what was typed, or an empty one for a check box.
    virtual void ShowChecklist(const std::vector<formats::ChecklistItem>& items,
                               std::function<void(std::optional<QStringList>)> then) = 0;
    virtual void AskSampleId(std::function<void(std::optional<Sample>)> then) = 0;
    /// A Stop all, a load or another start has overtaken this one: close whichever window is open. Its continuation
    /// has no effect any more and need not be called.
    virtual void Dismiss() = 0;
};

} // namespace dv::run
