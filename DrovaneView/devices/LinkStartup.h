#pragma once

#include "common/Clock.h"
#include "devices/Ports.h"

namespace dv::devices {

/// The wait for the TCP device links at start-up, which frmWinsockStatus shows. A link that has not connected after
/// ten seconds is given up.
class LinkStartup : public QObject {
    Q_OBJECT
public:
    enum class State { Connecting, Connected, Failed };

    struct Link {
        int Number = 0;
        SocketAddress Address;
        State Is = State::Connecting;
    };

    LinkStartup(Ports& ports, const Settings& settings, const Clock& clock, Operator& user);

    /// `then` is called at once when no link is enabled, and otherwise from a tick.
    void ConnectDeviceSockets(std::function<void()> then);
    void Tick();
    /// While it is on, the ten seconds pass in less than one.
    void Hurry(bool on) { hurried = on; }

    bool IsWaiting() const { return phase != Phase::Idle; }
    int Percent() const { return percent; }
    /// Those that were enabled.
    const std::vector<Link>& Links() const { return links; }

signals:
    void Changed();

private:
    enum class Phase { Idle, Connecting, ShowingOutcome };

    void Step();
    void Finish();

    Ports& ports;
    const Settings& settings;
    const Clock& clock;
    Operator& user;
    std::vector<Link> links;
    std::function<void()> done;
    Phase phase = Phase::Idle;
    Milliseconds lastStep{};
    int percent = 0;
    bool hurried = false;
};

} // namespace dv::devices
