#include "manualcontrol/DispenserMoves.h"

#include "common/Text.h"

namespace dv::manualcontrol {
namespace {

/// Far more than a day's work; only a damaged or mistyped volume gets there.
constexpr int MaxDoseStrokes = 10000;

bool IsStrokeTime(float seconds)
{
    return CheckedRound<std::int16_t>(seconds).value_or(0) >= 1;
}

} // namespace

DispenserMoves::DispenserMoves(Dispenser& dispenser, const DispenserRequest& request, Operator& user, ErrorLog& errors)
    : dispenser(dispenser), request(request), user(user), errors(errors)
{}

Status DispenserMoves::Check() const
{
    if (Status syringe = dispenser.CheckSyringe(); !syringe)
        return syringe;
    const bool draws = request.Action != DispenserAction::Dispense;
    const bool pushes = request.Action != DispenserAction::Aspirate;
    if ((draws && !IsStrokeTime(request.SourceStrokeTime)) || (pushes && !IsStrokeTime(request.DestinationStrokeTime)))
        return Failure{"Invalid speed"};
    if (!(request.Volume >= 0) ||
        (draws && pushes && request.Volume > MaxDoseStrokes * dispenser.Config().SyringeVolume))
        return Failure{"Invalid volume"};
    return {};
}

std::optional<float> DispenserMoves::Queue()
{
    const bool aspirates = request.Action == DispenserAction::Aspirate;
    const std::optional<float> queued = aspirates                                     ? Aspirate()
                                        : request.Action == DispenserAction::Dispense ? Dispense()
                                                                                      : Dose();
    dispenser.State.RemainingTime = dispenser.QueuedTime();
    dispenser.State.RemainingVolume = aspirates ? -RoundToWhole(queued.value_or(0)) : dispenser.QueuedDispenseVolume();
    return queued;
}

std::optional<float> DispenserMoves::Aspirate()
{
    const std::optional<float> volume = VolumeThatFits("ModCavro - Aspirate ", FreeSteps());
    Draw(volume ? std::optional(RoundToWhole(dispenser.CommandedSteps + dispenser.StepsOf(*volume))) : std::nullopt);
    return volume;
}

std::optional<float> DispenserMoves::Dispense()
{
    const std::optional<float> volume = VolumeThatFits("ModCavro - Dispense ", dispenser.CommandedSteps);
    Push(volume ? std::optional(RoundToWhole(dispenser.CommandedSteps - dispenser.StepsOf(*volume))) : std::nullopt);
    return volume;
}

float DispenserMoves::Dose()
{
    for (int rest = RoundToWhole(dispenser.StepsOf(request.Volume)); rest > 0;) {
        Draw(dispenser.CommandedSteps + std::min(rest, FreeSteps()));
        const int delivered = std::min(rest, dispenser.CommandedSteps);
        Push(dispenser.CommandedSteps - delivered);
        rest -= delivered;
    }
    return request.Volume;
}

void DispenserMoves::Stroke(int port, float strokeTime, std::optional<int> target)
{
    const int seconds = RoundToWhole(strokeTime);
    dispenser.QueueDispenserValve(port);
    dispenser.QueueDispenserSpeed(seconds);
    if (target)
        dispenser.QueuePlungerMove(*target, seconds);
}

void DispenserMoves::Draw(std::optional<int> target)
{
    Stroke(request.SourcePort, request.SourceStrokeTime, target);
    if (dispenser.Model().Is != SyringeModel::Family::SpeedCoded)
        dispenser.QueueDelay(std::max(RoundToWhole(std::round(request.Delay)), 0));
}

void DispenserMoves::Push(std::optional<int> target)
{
    Stroke(request.DestinationPort, request.DestinationStrokeTime, target);
}

std::optional<float> DispenserMoves::VolumeThatFits(const QString& procedure, int available)
{
    const auto complain = [&](const QString& text) {
        errors.LogError(procedure, text);
        user.ShowMessageBox({.Text = text, .FirstButton = "OK"});
    };
    const QString number = QString::number(dispenser.Number);
    if (request.Volume > dispenser.Config().SyringeVolume) {
        complain("Volume " + FormatInvariant(request.Volume) + " exceeds syringesize of dispenser " + number);
        return std::nullopt;
    }
    // In whole steps, so that what was aspirated can be dispensed again however it was rounded.
    if (dispenser.StepsOf(request.Volume) < available + 0.5)
        return request.Volume;
    const auto reduced = static_cast<float>(dispenser.VolumeOf(available));
    complain("Programmed volume of Dispenser " + number + " reduced to " + FormatInvariant(reduced));
    return reduced;
}

int DispenserMoves::FreeSteps() const
{
    return std::max(dispenser.Model().FullStroke - dispenser.CommandedSteps, 0);
}

} // namespace dv::manualcontrol
