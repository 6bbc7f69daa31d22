#pragma once

#include "common/BoardLibrary.h"
#include "manualcontrol/Dispensers.h"
#include "visualisation/LinePreview.h"
#include "visualisation/ValueList.h"

namespace dv::visualisation {

/// The present value of channel 1 to 17 with its unit.
using ChannelText = std::function<QString(int channel)>;

/// Writes the live values into the diagram's value labels.
class ValueLabels {
public:
    ValueLabels(Scene& scene, const DiagramStore& store, const LinePreview& preview, BoardLibrary& board,
                const devices::Pumps& pumps, const manualcontrol::Dispensers& dispensers, const Configuration& config,
                const Settings& settings, ChannelText channelText);

    /// Every second. Does nothing while the scene is closed or simulates.
    void ShowValues();

private:
    /// Nothing for a value that has no source.
    std::optional<QString> CaptionOf(const LiveValue& value, const BoardPhysicalValues& physical) const;

    Scene& scene;
    const DiagramStore& store;
    const LinePreview& preview;
    BoardLibrary& board;
    const devices::Pumps& pumps;
    const manualcontrol::Dispensers& dispensers;
    const Configuration& config;
    const Settings& settings;
    ChannelText channelText;
};

} // namespace dv::visualisation
