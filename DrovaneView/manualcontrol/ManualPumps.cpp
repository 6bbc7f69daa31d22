#include "manualcontrol/ManualPumps.h"

#include "common/Text.h"
#include "security/Protocol.h"

#include <numeric>

namespace dv::manualcontrol {

using devices::Composition;
using devices::Pump;

std::optional<Composition> WithShare(Composition shares, int index, float value)
{
    // Tenths that add up to 100 need not do so as floats.
    constexpr float Rounding = 0.0001f;
    const float available = 100 - std::accumulate(shares.begin(), shares.begin() + index, 0.0f);
    if (value < 0 || value > available + Rounding)
        return std::nullopt;

    std::fill(shares.begin() + index, shares.end(), 0.0f);
    shares[index] = value;
    if (const float rest = available - value; rest > Rounding)
        shares[std::min(index + 1, SolventCount - 1)] += rest;
    return shares;
}

ManualPumps::ManualPumps(devices::Pumps& pumps, const Configuration& config, const Settings& settings,
                         const RunState& runState, security::Protocol& protocol, Operator& user)
    : pumps(pumps), config(config), settings(settings), runState(runState), protocol(protocol), user(user)
{}

bool ManualPumps::SetFlow(Pump pump, float flow)
{
    const bool major = pump == Pump::Major;
    if (flow < 0 || flow > config.PresetValues[(major ? Preset::MajorPump : Preset::MinorPump) + Preset::MaxFlow()])
        return false;
    pumps.SetFlow(pump, flow);
    protocol.AddToProtocol(QString(major ? "Flowrate Input Major Pump" : "Flowrate Input Minor Pump") + " ( " +
                           FormatInvariant(flow, "0.00") + "  ml/min )");
    return true;
}

void ManualPumps::SetComposition(Pump pump, const Composition& shares)
{
    const auto start = [this, pump, shares] { pumps.SetComposition(pump, shares[0], shares[1], shares[2]); };
    if (settings.SolventConfirm)
        user.Confirm({"Start Pumps with selected Composition ?", Severity::Question}, nullptr, start);
    else
        start();
}

void ManualPumps::SetPureSolvent(Pump pump, int solvent)
{
    const auto start = [this, pump, solvent] {
        const auto share = [&](int number) { return number == solvent ? 100.0f : 0.0f; };
        pumps.SetComposition(pump, share(1), share(2), share(3));
    };
    if (settings.SolventConfirm) {
        const QString letter = QChar('A' + solvent - 1);
        user.Confirm({"Start Pumps with 100% Solvent " + letter + " ?", Severity::Question}, nullptr, start);
    } else if (runState.RunActive) {
        user.Ask({"This Option will stop the pump Program !"}, Buttons::OkCancel, nullptr, [start](Answer answer) {
            if (answer == Answer::Yes)
                start();
        });
    } else {
        start();
    }
}

} // namespace dv::manualcontrol
