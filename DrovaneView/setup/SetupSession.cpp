#include "setup/SetupSession.h"

#include "common/PresentState.h"

namespace dv::setup {
namespace {

using Channel = ChannelProperties;

void CopyEditedRecords(Configuration& to, const Configuration& from)
{
    using C = Configuration;
    CopyFields(to, from, &C::SerialDevices, &C::DispenserTable, &C::ControlInputs, &C::ValveCount, &C::ValveTable,
               &C::BoardTable, &C::ValveLockings, &C::PresetValues, &C::GradientValves, &C::DifferentPumps, &C::Limiter,
               &C::Annotations, &C::DeadTimes, &C::UserChannel, &C::DeviceDescriptions, &C::ValvePositionNames,
               &C::DispenserNameFlags, &C::DispenserNames, &C::DispenserPositionNames, &C::ProgramColours);
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        CopyFields(to.ChannelTable[channel], from.ChannelTable[channel], &Channel::Name, &Channel::Dimension,
                   &Channel::Offset, &Channel::Factor);
    }
}

} // namespace

SetupSession::SetupSession(Configuration& config, ConfigurationStore& store) : config(config), store(store)
{
    connect(&store, &ConfigurationStore::Saved, this, [this](SetupSource target) {
        if (baseline && target == SetupSource::SetupFile && !this->store.Validated())
            TakeBaseline();
    });
}

SetupSession::~SetupSession()
{
    store.WithoutPendingEdits = {};
}

void SetupSession::Begin()
{
    TakeBaseline();
    store.WithoutPendingEdits = [this] { return WithoutEdits(); };
}

void SetupSession::End()
{
    if (baseline && store.Validated())
        config = WithoutEdits();
    baseline.reset();
    store.WithoutPendingEdits = {};
}

void SetupSession::Discard()
{
    config = WithoutEdits();
    TakeBaseline();
    store.DefineBoards();
    Announce();
}

bool SetupSession::Save()
{
    if (store.Validated())
        return false;
    CopyBack();
    if (!store.SaveConfiguration())
        return false;
    emit Stored();
    Announce();
    return true;
}

bool SetupSession::UnvalidateAndSave()
{
    if (!store.SetValidated(false))
        return false;
    if (Save())
        return true;
    store.SetValidated(true);
    return false;
}

bool SetupSession::Validate()
{
    CopyBack();
    if (!SaveValidated(true))
        return false;
    emit Stored();
    Announce();
    return true;
}

bool SetupSession::Unvalidate()
{
    if (!SaveValidated(false))
        return false;
    store.DefineBoards();
    Announce();
    return true;
}

bool SetupSession::SaveValidated(bool on)
{
    const bool wasValidated = store.Validated();
    if (!store.SetValidated(on))
        return false;
    if (store.SaveConfiguration(SetupSource::SetupFile, config)) {
        TakeBaseline();
        return true;
    }
    // The file still has the old mark, and the snapshot must agree with it.
    if (wasValidated != on)
        store.SetValidated(wasValidated);
    return false;
}

void SetupSession::Backup()
{
    if (store.Validated())
        return;
    CopyBack();
    store.SaveConfiguration(SetupSource::Backup);
}

void SetupSession::Restore(QObject* context, std::function<void()> then)
{
    baseline = WithoutEdits();
    store.LoadConfiguration(SetupSource::Backup, context, [this, then = std::move(then)](LoadOutcome outcome) {
        if (outcome == LoadOutcome::Loaded) {
            restored = true;
            Announce();
        }
        then();
    });
}

void SetupSession::KeepChannelChange(int channel, const ChannelProperties& before)
{
    if (!baseline)
        return;
    const Channel& now = config.ChannelTable[channel];
    Channel& kept = baseline->ChannelTable[channel];
    const auto keepChanged = [&](auto... fields) {
        ((kept.*fields = now.*fields == before.*fields ? kept.*fields : now.*fields), ...);
    };
    keepChanged(&Channel::Name, &Channel::Dimension, &Channel::Offset, &Channel::Factor, &Channel::YMin, &Channel::YMax,
                &Channel::AutoScaling, &Channel::CurrentColor, &Channel::LastColor, &Channel::PrinterColor);
}

Configuration SetupSession::WithoutEdits() const
{
    // Nothing has been edited without an open session.
    if (!baseline)
        return config;
    Configuration records = restored ? *baseline : config;
    if (restored) {
        KeepPresentState(records, config);
        records.WindowTable = config.WindowTable;
    } else {
        CopyEditedRecords(records, *baseline);
    }
    return records;
}

void SetupSession::TakeBaseline()
{
    baseline = config;
    restored = false;
}

void SetupSession::CopyBack()
{
    emit CopyBackRequested();
    store.DefineBoards();
}

void SetupSession::Announce()
{
    emit Changed();
}

} // namespace dv::setup
