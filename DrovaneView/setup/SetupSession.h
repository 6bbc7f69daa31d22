#pragma once

#include "common/ConfigurationStore.h"

namespace dv::setup {

/// The time from the opening of the setup window to its closing. The pages edit the configuration in force; this
/// knows what stood there before, and so what a discard puts back and what a validated configuration's file keeps.
class SetupSession : public QObject {
    Q_OBJECT
public:
    SetupSession(Configuration& config, ConfigurationStore& store);
    ~SetupSession() override;

    void Begin();
    /// The edits stay in force, unless the configuration is validated.
    void End();
    /// Takes back the edits and a restore, and leaves alone what else has changed meanwhile.
    void Discard();

    /// Each is false when nothing was stored; the operator has been told why.
    bool Save();
    bool UnvalidateAndSave();
    bool Validate();
    bool Unvalidate();
    void Backup();
    void Restore(QObject* context, std::function<void()> then);

    /// The channel dialog has changed a channel that stood as `before`. That is no edit of the setup window.
    void KeepChannelChange(int channel, const ChannelProperties& before);

signals:
    /// The pages must now put what was typed into the records.
    void CopyBackRequested();
    /// What was typed is stored, and has to reach the instruments.
    void Stored();
    /// Stored, restored or discarded.
    void Changed();

private:
    Configuration WithoutEdits() const;
    void TakeBaseline();
    void CopyBack();
    bool SaveValidated(bool on);
    void Announce();

    Configuration& config;
    ConfigurationStore& store;
    /// As at the opening or the last save; nothing while the window is closed.
    std::optional<Configuration> baseline;
    /// The backup has replaced the records since then, also those that no page shows.
    bool restored = false;
};

} // namespace dv::setup
