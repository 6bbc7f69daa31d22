#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace dv {
class BoardLibrary;
class Clock;
class ConfigurationStore;
class ErrorLog;
class Operator;
class Printer;
struct Configuration;
struct Settings;
} // namespace dv

namespace dv::devices {
struct Devices;
}

namespace dv::security {
class Administration;
class LoginPrompt;
class Protocol;
} // namespace dv::security

namespace dv::setup {

class SetupSession;
class frmLintaro;
class frmSetup;

/// Builds the setup window and the channel dialog. After a save it reopens the ports and sends the presets itself,
/// and it keeps the valve panel in step. The main window's caption follows ConfigurationStore::ValidatedChanged, and
/// ConfigurationStore::Loaded tells of a restored backup, whose open windows are to be shown.
class Setup : public QObject {
    Q_OBJECT
public:
    struct Ground {
        Configuration& config;
        ConfigurationStore& store;
        const Settings& settings;
        const Clock& clock;
        Operator& user;
        ErrorLog& errors;
        Printer& printer;
        BoardLibrary& board;
        security::Administration& administration;
        security::Protocol& protocol;
        security::LoginPrompt& login;
        dv::devices::Devices& devices;
    };

    explicit Setup(const Ground& ground);
    ~Setup() override;

    /// The command "Setup", whole: checks the right, saves the configuration and brings the window up.
    void Open();
    /// Before the shut-down's save: closes both windows without a question. (`close()` is the close box, and asks.)
    void CloseForShutDown();

    /// The analysis toolbar's "Lintaro". Does nothing for channel 0.
    void ShowChannelDialog(int channel);
    /// Another analysis window has become the active one; an open channel dialog goes with it.
    void FollowChannel(int channel);

    /// `frmSetup` and `frmLintaro`.
    QWidget& Window();
    QWidget& ChannelDialog();

signals:
    /// After a save, a restore or a discard: whatever shows names, units, colours, valves, dispensers, the display
    /// panel or the toolbar must read the configuration again.
    void ConfigurationChanged();
    /// The channel dialog has stored the channel: reset its view's Y range, redraw its window and rename its display.
    void ChannelChanged(int channel);

private:
    void AddPages(const Ground& ground);
    /// Asks for the right "Program Setup" while the configuration is validated.
    bool MayChangeChannel();

    security::Administration& administration;
    ConfigurationStore& store;
    std::unique_ptr<SetupSession> session;
    std::unique_ptr<frmSetup> window;
    std::unique_ptr<frmLintaro> channelDialog;
};

} // namespace dv::setup
