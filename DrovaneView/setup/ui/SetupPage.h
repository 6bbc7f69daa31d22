#pragma once

#include <QWidget>

namespace dv::setup {

/// A page of the setup window. Its controls either write into the records as they change, or wait for CopyBack.
class SetupPage : public QWidget {
public:
    /// Shows the records.
    virtual void Fill() = 0;
    /// Before a save. What was not edited keeps its exact value.
    virtual void CopyBack() {}
    /// Names or valves may have changed on another page. Every choice that still exists stays.
    virtual void RefreshLists() {}
    /// Takes what is typed into a box that only counts once it is left.
    virtual void FinishTyping() {}
};

} // namespace dv::setup
