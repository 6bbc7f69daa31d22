#pragma once

#include "common/ConfigurationStore.h"

namespace dv::security {
class Protocol;
}

namespace dv::manualcontrol {

/// What the operator does to the configuration's `SolventSupply`. Volumes are ml, whatever unit is shown.
class SolventStock {
public:
    static constexpr int MaxNameLength = 30;

    SolventStock(Configuration& config, ConfigurationStore& store, security::Protocol& protocol);

    /// With its levels up to date.
    const SolventSupplySettings& Supply();
    /// Takes the record over, with no more contents than capacity, and saves the setup file.
    void Save(SolventSupplySettings edited);
    /// Gives the bottles these contents and empties the waste. It is stored with the next save.
    void Refill(const Numbered<float, SolventCount>& contents);

    bool ShowsLitres() const { return supply.UnitFactor == Litres; }
    /// Units shown in one ml.
    float UnitFactor() const { return ShowsLitres() ? Litres : 1; }
    void SwitchUnit() { supply.UnitFactor = ShowsLitres() ? 1 : Litres; }

private:
    static constexpr float Litres = 0.001f;

    SolventSupplySettings& supply;
    ConfigurationStore& store;
    security::Protocol& protocol;
};

} // namespace dv::manualcontrol
