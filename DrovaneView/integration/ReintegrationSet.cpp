#include "integration/ReintegrationSet.h"

#include "common/Text.h"

namespace dv::integration {

using results::NoWindow;

void ReintegrationSet::Select(int index)
{
    selected = std::clamp(index, NoWindow, static_cast<int>(windows.size()) - 1);
}

bool ReintegrationSet::Step(int direction)
{
    const int wanted = selected + direction;
    if (wanted < 0 || wanted >= std::ssize(windows))
        return false;
    selected = wanted;
    return true;
}

void ReintegrationSet::Add(float start, float end)
{
    selected = naming = static_cast<int>(windows.size());
    namingNewWindow = true;
    windows.push_back({.Name = "Noname",
                       .StartPosition = start,
                       .EndPosition = end,
                       .MaxFractions = 1,
                       .ExcessiveFractions = true,
                       .EndSamplingAtWindowEnd = true,
                       .FilterFactor = 5,
                       .SlopeSensitivity = 500,
                       .MaxBaseline = 250});
}

void ReintegrationSet::RenameSelected()
{
    namingNewWindow = namingNewWindow && naming == selected;
    naming = selected;
}

void ReintegrationSet::ConfirmName(const QString& name)
{
    if (formats::PeakWindow* window = At(std::exchange(naming, NoWindow)))
        window->Name = Trim(name).toStdString();
    Sort();
}

void ReintegrationSet::CancelName()
{
    if (naming != NoWindow && namingNewWindow)
        windows.erase(windows.begin() + naming);
    selected = naming = NoWindow;
}

void ReintegrationSet::RemoveSelected()
{
    const int removed = selected;
    if (removed == NoWindow)
        return;
    windows.erase(windows.begin() + removed);
    --selected;
    if (naming >= removed)
        naming = naming == removed ? NoWindow : naming - 1;
}

void ReintegrationSet::Sort()
{
    std::vector<formats::PeakWindow> twin = windows;
    naming = results::SortPeakWindows(twin, naming);
    selected = results::SortPeakWindows(windows, selected);
}

void ReintegrationSet::Follow(const std::function<int(int)>& placeOf)
{
    selected = placeOf(selected);
    naming = placeOf(naming);
}

void ReintegrationSet::Refilled()
{
    naming = NoWindow;
    Select(selected);
}

} // namespace dv::integration
