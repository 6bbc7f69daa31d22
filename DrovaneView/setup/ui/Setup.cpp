#include "setup/ui/Setup.h"

#include "devices/Devices.h"
#include "setup/ChannelChanges.h"
#include "setup/SetupReport.h"
#include "setup/ui/AnnotationPage.h"
#include "setup/ui/ChannelsPage.h"
#include "setup/ui/ColoursPage.h"
#include "setup/ui/CommunicationPage.h"
#include "setup/ui/DeadTimePage.h"
#include "setup/ui/DescriptionsPage.h"
#include "setup/ui/LimiterPage.h"
#include "setup/ui/LockingPage.h"
#include "setup/ui/PresetsPage.h"
#include "setup/ui/UserChannelPage.h"
#include "setup/ui/ValidationPage.h"
#include "setup/ui/frmLintaro.h"
#include "setup/ui/frmSetup.h"

namespace dv::setup {

Setup::Setup(const Ground& ground)
    : administration(ground.administration), store(ground.store),
      session(std::make_unique<SetupSession>(ground.config, store)),
      window(std::make_unique<frmSetup>(*session, store, administration, ground.protocol, ground.user, ground.errors)),
      channelDialog(std::make_unique<frmLintaro>(ground.config, ground.user, [this] { return MayChangeChannel(); }))
{
    AddPages(ground);

    connect(session.get(), &SetupSession::Stored, this, [&devices = ground.devices] {
        devices.ports.OpenSerialPorts();
        devices.presets.SendBraxtelPresets();
    });
    connect(session.get(), &SetupSession::Changed, this, [this, &valvePanel = ground.devices.valvePanel] {
        valvePanel.TakeConfiguration();
        emit ConfigurationChanged();
    });
    connect(window.get(), &frmSetup::PrintRequested, this, [this, ground] {
        ground.printer.SelectPrinter(window.get(), [ground] {
            PrintSetup(ground.config, ground.settings, ground.clock.Now(), ground.printer, ground.errors);
        });
    });

    connect(channelDialog.get(), &frmLintaro::Applied, this,
            [this, &config = ground.config](int channel, const ChannelProperties& before) {
                if (store.Validated()) {
                    for (const QString& change : ChannelChanges(channel, before, config.ChannelTable[channel]))
                        administration.AppendAuditTrail(change);
                }
                session->KeepChannelChange(channel, before);
                emit ChannelChanged(channel);
            });
    connect(channelDialog.get(), &frmLintaro::SaveRequested, this, [this] {
        if (store.SaveConfiguration())
            channelDialog->accept();
    });
}

Setup::~Setup() = default;

void Setup::AddPages(const Ground& ground)
{
    Configuration& config = ground.config;
    auto* communication = new CommunicationPage(config, ground.user);
    auto* channels = new ChannelsPage(config);
    window->AddPage("Communication", "network-connect", communication);
    window->AddPage("Presets", "configure",
                    new PresetsPage(config, ground.settings.PressureUnit, ground.board, ground.devices.versions,
                                    ground.devices.lamp, ground.login));
    window->AddPage("Limiter", "view-filter", new LimiterPage(config));
    window->AddPage("Annotation", "tag", new AnnotationPage(config));
    window->AddPage("Descriptions", "edit-rename", new DescriptionsPage(config));
    window->AddPage("User Defined Channel", "insert-math-expression", new UserChannelPage(config));
    window->AddPage("Dead Time / Dead Volume", "chronometer", new DeadTimePage(config));
    window->AddPage("Valve Locking", "object-locked", new LockingPage(config, ground.user));
    window->AddPage("Channel Properties", "office-chart-line", channels);
    window->AddPage("Program Colors", "color-management", new ColoursPage(config, ground.user));
    window->AddPage("Validation", "view-certificate", new ValidationPage(*session, store, administration, ground.user));

    connect(communication, &CommunicationPage::ValvesChanged, this, [this, &valvePanel = ground.devices.valvePanel] {
        window->RefreshLists();
        valvePanel.TakeConfiguration();
    });
    connect(this, &Setup::ChannelChanged, channels, &ChannelsPage::Fill);
}

void Setup::Open()
{
    if (!administration.CheckAuthority(security::Authority::ProgramSetup))
        return;
    store.SaveConfiguration();
    window->Open();
}

bool Setup::MayChangeChannel()
{
    // The factors and offsets of a validated configuration calibrate every later result.
    return !store.Validated() || administration.CheckAuthority(security::Authority::ProgramSetup);
}

void Setup::CloseForShutDown()
{
    channelDialog->hide();
    window->CloseForShutDown();
}

void Setup::ShowChannelDialog(int channel)
{
    if (!InRange(channel, 1, MaxChannels))
        return;
    channelDialog->FormUpdate(channel);
    BringUp(*channelDialog);
}

void Setup::FollowChannel(int channel)
{
    if (channelDialog->isVisible() && InRange(channel, 1, MaxChannels))
        channelDialog->FormUpdate(channel);
}

QWidget& Setup::Window()
{
    return *window;
}

QWidget& Setup::ChannelDialog()
{
    return *channelDialog;
}

} // namespace dv::setup
