#pragma once

#include "results/PeakWindows.h"

#include <QString>

#include <functional>

namespace dv::integration {

/// Edits a file's reintegration windows in memory. The selection and a name that is being typed stay with their
/// windows whatever happens to the order. Windows count from 0.
class ReintegrationSet {
public:
    explicit ReintegrationSet(std::vector<formats::PeakWindow>& windows) : windows(windows) {}

    /// Null when none is selected.
    formats::PeakWindow* Selected() const { return At(selected); }
    int SelectedIndex() const { return selected; }
    /// Beyond the last window it is the last, and before the first none.
    void Select(int index);
    /// To the window before (-1) or behind (1); false when there is none.
    bool Step(int direction);

    /// The window whose name is asked for, or null.
    const formats::PeakWindow* BeingNamed() const { return At(naming); }
    /// Adds "Noname" and asks for its name.
    void Add(float start, float end);
    void RenameSelected();
    /// Also sorts the set, as it is stored.
    void ConfirmName(const QString& name);
    /// A new window goes again.
    void CancelName();

    /// The window before it becomes the selected one.
    void RemoveSelected();
    /// By start.
    void Sort();
    /// Somebody else has changed the order.
    void Follow(const std::function<int(int formerIndex)>& placeOf);
    /// The list was filled anew: no name is asked for any more, and the selection stays within it.
    void Refilled();

private:
    formats::PeakWindow* At(int index) const { return index == results::NoWindow ? nullptr : &windows[index]; }

    std::vector<formats::PeakWindow>& windows;
    int selected = results::NoWindow;
    int naming = results::NoWindow;
    bool namingNewWindow = false;
};

} // namespace dv::integration
