#pragma once

#include "common/Configuration.h"
#include "common/DisplayValues.h"
#include "common/Settings.h"

#include <optional>

namespace dv::visualisation {

enum class Quantity {
    Solvent,
    Flowrate,
    Pressure,
    TargetFlowrate,
    ActualFlowrate,
    Channel,
    AnalogOutput,
    Vial,
    Temperature,
    CollectorPosition,
    DispenserPortname,
    DispenserPosition,
    DispenserVolume,
    DispenserTime,
    PhysicalChannel,
};

/// Something that a value label can be bound to.
struct LiveValue {
    Quantity Of = Quantity::Solvent;
    /// The solvent, channel, output or dispenser, from 1.
    int Number = 0;
    /// What follows "Value " or "Value2 " in its key.
    QString Name;
    /// Where the configuration keeps its colour: with an item of the display panel, or in `VisualisationColours`.
    /// The dispensers' values have neither.
    std::optional<Display> PanelItem;
    int ColourIndex = 0;
};

/// All 79; the `ValueIndex` of an entry is the place here, from 1.
const std::vector<LiveValue>& LiveValues();

QString DisplayNameOf(const LiveValue& value, const Configuration& config, const Settings& settings);
/// The caption of a label that has just been placed.
QString SampleOf(const LiveValue& value, const Settings& settings);
QColor ColourOf(const LiveValue& value, const Configuration& config, const Settings& settings);
void StoreColour(const LiveValue& value, const QColor& colour, Configuration& config);

} // namespace dv::visualisation
