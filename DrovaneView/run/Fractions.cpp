#include "run/Fractions.h"

#include "devices/InterfaceStatus.h"
#include "devices/Limiter.h"
#include "results/RunSnapshot.h"
#include "security/Protocol.h"

namespace dv::run {
namespace {

using devices::Switching;
using devices::SwitchKind;
using Trigger = AnnotationEntry::Trigger;

bool IsDeviceOf(const AnnotationEntry& entry, const Switching& switching)
{
    switch (switching.Kind) {
    case SwitchKind::Valve: return entry.Kind == Trigger::Valve && switching.Number == entry.Valve + 1;
    case SwitchKind::DigitalOutput: return entry.Kind == Trigger::DigitalOutput && switching.Number == entry.Output + 1;
    case SwitchKind::DigitalInput: return entry.Kind == Trigger::DigitalInput && switching.Number == entry.Input + 1;
    case SwitchKind::AuxiliaryOutput: return entry.Kind == Trigger::AuxiliaryOutput;
    }
    return false;
}

bool Matches(const AnnotationEntry& entry, const Switching& switching)
{
    if (!IsDeviceOf(entry, switching))
        return false;
    const bool on = switching.Value != 0;
    switch (switching.Kind) {
    case SwitchKind::Valve: return switching.Value == entry.ValvePosition + 1;
    case SwitchKind::DigitalOutput: return on == entry.OutputState;
    case SwitchKind::DigitalInput: return on == entry.InputState;
    case SwitchKind::AuxiliaryOutput: return on == entry.AuxState;
    }
    return false;
}

} // namespace

void Fractions::CheckPeakSampling(const Switching& switching)
{
    const AnnotationSettings& annotations = config.Annotations;
    if (limiter.LimiterState() && Matches(annotations.Waste, switching)) {
        Mark(annotations.Waste, {}, switching.By);
        EndFraction(switching.By.Text);
    }
    if (!limiter.LimiterState() && Matches(annotations.Fraction, switching)) {
        Mark(annotations.Fraction, " " + QString::number(fractionNumber), switching.By);
        BeginFraction(switching.By.Text);
    }
    if (const std::optional<int> number = StepOf(switching)) {
        fractionNumber = *number;
        Mark(annotations.Step, " " + QString::number(fractionNumber), switching.By);
        NextFraction(switching.By.Text);
    }
}

void Fractions::Clear()
{
    snapshot.Fractions.clear();
    limiter.ClearFractionVolume();
}

std::optional<int> Fractions::StepOf(const Switching& switching) const
{
    if (switching.Kind == SwitchKind::AuxiliaryOutput || !IsDeviceOf(config.Annotations.Step, switching))
        return std::nullopt;
    if (switching.Kind == SwitchKind::Valve)
        return switching.Value == devices::Valves::NextPosition ? valves.ValvePosition(switching.Number)
                                                                : switching.Value;
    return switching.Value != 0 ? std::optional(fractionNumber + 1) : std::nullopt;
}

void Fractions::Mark(const AnnotationEntry& entry, const QString& suffix, const devices::Origin& by)
{
    if (!entry.Enabled)
        return;
    const QString time = entry.Flag ? " (" + devices::ClockText(static_cast<float>(clock.Minutes())) + ")" : QString();
    marks.AddEventMark(Trim(entry.Text) + suffix + time, by.LineIndex);
}

void Fractions::BeginFraction(const QString& origin)
{
    if (!runState.RunActive)
        return;
    formats::FractionRecord& record = Current();
    record.Number = static_cast<std::int16_t>(fractionNumber);
    record.StartTime = runState.RunPosition;
    record.StartLabel = origin.toStdString();
    limiter.ClearFractionVolume();
    if (std::ssize(snapshot.Fractions) > formats::MaxFractionRecords)
        protocol.AddToProtocol("Fraction " + QString::number(fractionNumber) + " not stored: too many fractions");
}

void Fractions::EndFraction(const QString& origin)
{
    if (!runState.RunActive)
        return;
    Current().Number = static_cast<std::int16_t>(fractionNumber);
    CloseRecord(origin);
    // One that has collected nothing is written over by the next.
    if (Current().Volume > 0)
        OpenRecord();
}

void Fractions::NextFraction(const QString& origin)
{
    if (!runState.RunActive || !limiter.LimiterState() || snapshot.Fractions.empty() || !(Current().StartTime > 0))
        return;
    CloseRecord(origin);
    OpenRecord();
    BeginFraction(origin);
}

void Fractions::CloseRecord(const QString& origin)
{
    formats::FractionRecord& record = Current();
    record.EndTime = runState.RunPosition;
    record.EndLabel = origin.toStdString();
    record.Volume = limiter.FractionVolume();
    limiter.ClearFractionVolume();
}

formats::FractionRecord& Fractions::Current()
{
    if (snapshot.Fractions.empty())
        OpenRecord();
    return snapshot.Fractions.back();
}

void Fractions::OpenRecord()
{
    // A file has no place for the record behind the last, so that one is used over and over.
    if (std::ssize(snapshot.Fractions) > formats::MaxFractionRecords)
        snapshot.Fractions.pop_back();
    snapshot.Fractions.emplace_back();
}

} // namespace dv::run
