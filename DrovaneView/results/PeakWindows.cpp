#include "results/PeakWindows.h"

namespace dv::results {

int SortPeakWindows(std::vector<formats::PeakWindow>& windows, int selected)
{
    // Windows with the same start end up in the order that exactly these exchanges give, and are stored so.
    for (int first = 0; first < std::ssize(windows); ++first) {
        for (int later = first + 1; later < std::ssize(windows); ++later) {
            if (windows[later].StartPosition < windows[first].StartPosition) {
                std::swap(windows[first], windows[later]);
                if (selected == first || selected == later)
                    selected = first + later - selected;
            }
        }
    }
    return selected;
}

std::vector<PeakDetectionWindow> PeakDetectionWindows(std::span<const formats::PeakWindow> windows,
                                                      const method::FlowProfile& profile)
{
    std::vector<PeakDetectionWindow> list;
    for (const formats::PeakWindow& window : windows) {
        list.push_back({profile.ConvertToTime(window.StartPosition), profile.ConvertToTime(window.EndPosition),
                        window.SlopeSensitivity, window.MaxBaseline, window.FilterFactor});
    }
    return list;
}

} // namespace dv::results
