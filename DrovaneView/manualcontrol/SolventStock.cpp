#include "manualcontrol/SolventStock.h"

#include "common/Text.h"
#include "manualcontrol/SolventMonitor.h"
#include "security/Protocol.h"

namespace dv::manualcontrol {
namespace {

using security::ProtocolScope;

void Fit(float& contents, float& capacity)
{
    capacity = std::max(capacity, 0.0f);
    contents = std::clamp(contents, 0.0f, capacity);
}

} // namespace

SolventStock::SolventStock(Configuration& config, ConfigurationStore& store, security::Protocol& protocol)
    : supply(config.SolventSupply), store(store), protocol(protocol)
{}

const SolventSupplySettings& SolventStock::Supply()
{
    UpdateLevels(supply);
    return supply;
}

void SolventStock::Save(SolventSupplySettings edited)
{
    for (int solvent = 1; solvent <= SolventCount; ++solvent) {
        edited.Names[solvent] = Trim(edited.Names[solvent]).left(MaxNameLength);
        Fit(edited.Current[solvent], edited.Total[solvent]);
    }
    Fit(edited.WasteCurrent, edited.WasteTotal);
    supply = std::move(edited);
    UpdateLevels(supply);
    store.SaveConfiguration();
    protocol.AddToProtocol("Solvent supply settings modified", ProtocolScope::DailyLogOnly);
}

void SolventStock::Refill(const Numbered<float, SolventCount>& contents)
{
    for (int solvent = 1; solvent <= SolventCount; ++solvent)
        supply.Current[solvent] = std::max(contents[solvent], 0.0f);
    supply.WasteCurrent = 0;
    UpdateLevels(supply);
    protocol.AddToProtocol("Solvent containers refilled, Waste emptied", ProtocolScope::DailyLogOnly);
}

} // namespace dv::manualcontrol
