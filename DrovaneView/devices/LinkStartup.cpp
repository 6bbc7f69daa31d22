#include "devices/LinkStartup.h"

namespace dv::devices {
namespace {

constexpr Milliseconds StepInterval{500};
constexpr Milliseconds HurriedStepInterval{20};
constexpr Milliseconds OutcomeShown{1000};
constexpr int PercentPerStep = 5;

} // namespace

LinkStartup::LinkStartup(Ports& ports, const Settings& settings, const Clock& clock, Operator& user)
    : ports(ports), settings(settings), clock(clock), user(user)
{}

void LinkStartup::ConnectDeviceSockets(std::function<void()> then)
{
    ports.ConnectLinks();
    links.clear();
    for (int link = 1; link <= SocketLinkCount; ++link) {
        if (ports.LinkEnabled(link))
            links.push_back({link, settings.SocketLinks[link]});
    }
    if (links.empty())
        return then();

    done = std::move(then);
    phase = Phase::Connecting;
    percent = 0;
    lastStep = clock.Monotonic();
    emit Changed();
}

void LinkStartup::Tick()
{
    const Milliseconds interval = hurried ? HurriedStepInterval : StepInterval;
    while (phase == Phase::Connecting && clock.Monotonic() - lastStep >= interval) {
        lastStep += interval;
        Step();
    }
    if (phase == Phase::ShowingOutcome && clock.Monotonic() - lastStep >= OutcomeShown)
        Finish();
}

void LinkStartup::Step()
{
    bool allConnected = true;
    for (Link& link : links) {
        const bool connected = settings.DemoMode || ports.IsOpen(LinkPort(link.Number));
        link.Is = connected ? State::Connected : State::Connecting;
        allConnected = allConnected && connected;
    }
    percent = allConnected ? 100 : percent + PercentPerStep;
    if (percent >= 100) {
        phase = Phase::ShowingOutcome;
        for (Link& link : links) {
            if (link.Is == State::Connecting) {
                link.Is = State::Failed;
                ports.DisableLink(link.Number);
            }
        }
    }
    emit Changed();
}

void LinkStartup::Finish()
{
    phase = Phase::Idle;
    emit Changed();
    for (const Link& link : links) {
        if (!settings.DemoMode && ports.LinkEnabled(link.Number) && !ports.IsOpen(LinkPort(link.Number)))
            user.Notify({"Winsock Port " + QString::number(link.Number) +
                         " not connected!\r( IP: " + link.Address.Host + "   Port: " + link.Address.Port + " )"});
    }
    std::exchange(done, {})();
}

} // namespace dv::devices
