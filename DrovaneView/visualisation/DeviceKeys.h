#pragma once

#include "common/Configuration.h"
#include "common/Settings.h"
#include "formats/Result.h"
#include "visualisation/Diagram.h"

namespace dv::visualisation {

/// Derives the entry's type, number, name and value from its key. It fails for a number that no table of names has.
Status ClassifyDeviceEntry(DeviceEntry& entry, const Configuration& config, const Settings& settings);

/// A row of the editor's list of what an object can be bound to.
struct DeviceRow {
    QString Key;
    QString Text;
    /// The `ValueText` of a value label that is placed from this row.
    QString Sample;
    /// The diagram already has an object for it.
    bool Placed = false;

    bool operator==(const DeviceRow&) const = default;
};

/// For pictures and notification labels.
std::vector<DeviceRow> DeviceList(const Diagram& diagram, const Configuration& config, const Settings& settings);
/// For value labels.
std::vector<DeviceRow> ValueList(const Diagram& diagram, const Configuration& config, const Settings& settings);

/// "Value2 Flowrate" for "Value Flowrate".
QString Value2Key(const QString& valueKey);

} // namespace dv::visualisation
