#pragma once

#include "common/Configuration.h"

#include <functional>

class QAction;

namespace dv {
class KeyedToolbar;
}

namespace dv::acquisition {

/// A toolbar's check button for each channel, showing its number and its curve's colour.
class ChannelButtons {
public:
    /// The keys are `key` with the number behind, and `userKey` for the user channel.
    void AddTo(KeyedToolbar& toolbar, const QString& key, const QString& userKey, std::function<bool(int)> isPressed,
               std::function<void(int, bool)> clicked);

    /// A channel without a tool tip has no button.
    void Show(const Configuration& config, const std::function<std::optional<QString>(int)>& toolTipOf);

private:
    Numbered<QAction*, MaxChannels> buttons{};
    Numbered<QColor, MaxChannels> colours;
};

} // namespace dv::acquisition
