#include "common/PresentState.h"

namespace dv {
namespace {

void KeepStock(SolventSupplySettings& older, const SolventSupplySettings& present)
{
    using Stock = SolventSupplySettings;
    CopyFields(older, present, &Stock::Total, &Stock::Current, &Stock::Percent, &Stock::WasteTotal,
               &Stock::WasteCurrent, &Stock::WastePercent, &Stock::RunUse);
}

} // namespace

void KeepPresentState(Configuration& older, const Configuration& present)
{
    using C = Configuration;
    CopyFields(older, present, &C::ValidatedFlag, &C::DacValues, &C::TemperatureSetpoints, &C::ControlFileHistory,
               &C::EditorFileHistory, &C::SequenceEditorHistory, &C::ReconstructionHistory, &C::IntegrationHistory,
               &C::LastResultFile);
    KeepStock(older.SolventSupply, present.SolventSupply);
    for (int channel = 1; channel <= MaxChannels; ++channel)
        older.ChannelTable[channel].Active = present.ChannelTable[channel].Active;
    for (std::size_t slot = 0; slot < present.WindowTable.size(); ++slot) {
        if (present.WindowTable[slot].Open)
            older.WindowTable[slot] = present.WindowTable[slot];
    }
}

} // namespace dv
