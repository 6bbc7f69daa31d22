#include "setup/LockingEditor.h"

namespace dv::setup {

void LockingEditor::Insert(const ValveLockingRule& rule)
{
    if (std::ssize(rules) >= MaxLockingRules) {
        user.Beep();
        return user.Notify(ErrorMessage("No more Valve Lockings available !"));
    }
    SelectedLocking = static_cast<int>(rules.size());
    rules.push_back(rule);
}

void LockingEditor::Overwrite(const ValveLockingRule& rule)
{
    if (!HasSelection())
        return user.Beep();
    rules[SelectedLocking] = rule;
}

void LockingEditor::Delete()
{
    if (!HasSelection())
        return user.Beep();
    rules.erase(rules.begin() + SelectedLocking);
    if (!HasSelection() && SelectedLocking > 0)
        --SelectedLocking;
}

} // namespace dv::setup
