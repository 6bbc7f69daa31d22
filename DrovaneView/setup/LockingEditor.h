#pragma once

#include "common/InstrumentRecords.h"
#include "common/Operator.h"

namespace dv::setup {

/// Adds, replaces and removes valve-locking rules, and knows which one is selected.
class LockingEditor {
public:
    LockingEditor(ValveLockingRules& rules, Operator& user) : rules(rules), user(user) {}

    /// From 0. After a restore it may lie beyond the last rule; Overwrite and Delete then only beep.
    int SelectedLocking = 0;

    bool HasSelection() const { return InRange(SelectedLocking, 0, static_cast<int>(rules.size()) - 1); }
    void Insert(const ValveLockingRule& rule);
    void Overwrite(const ValveLockingRule& rule);
    void Delete();

private:
    ValveLockingRules& rules;
    Operator& user;
};

} // namespace dv::setup
