#include "devices/Devices.h"

namespace dv::devices {

Devices::Devices(const Ground& ground)
    : ports(ground.hardware, ground.board, ground.config, ground.settings, ground.user, ground.errors),
      links(ports, ground.settings, ground.clock, ground.user), ring(ground.config, progress),
      pumps(ring, ground.deviceStates), download(ring, progress, pumps, ground.config, ground.settings),
      status(ring, pumps, switches, runLink, ground.runState, ground.config, ground.settings, ground.commands,
             ground.displays, ground.user, ground.errors),
      scheduler(ring, ports, ground.hardware, ground.config, ground.settings),
      answers(ring, scheduler, ports, status, runLink, ground.config, ground.user, ground.errors),
      valves(ground.board, ring, ports, runLink, ground.config, ground.settings, ground.deviceStates, ground.protocol,
             ground.user, ground.errors),
      valvePanel(valves, ground.config, ground.displays, ground.administration),
      outputs(ground.board, ring, switches, runLink, ground.config, ground.settings, ground.clock, ground.deviceStates,
              ground.protocol, ground.errors),
      limiter(valves, outputs, switches, runLink, ground.config, ground.displays),
      setPoints(ground.board, ring, versions, ground.config, ground.settings),
      detector(ground.board, ring, versions, ground.config, ground.settings),
      lamp(ground.board, versions, ground.administration, ground.user),
      presets(ring, pumps, outputs, detector, setPoints, ground.config, ground.settings, ground.errors)
{
    // A pump must stop even while the monitor has the lines.
    QObject::connect(&pumps, &Pumps::Stopping, &ports, [this] {
        if (!std::exchange(ports.SerialTrafficStopped, false))
            return;
        // The monitor has taken its answer, so the stop would wait behind a time-out and a second sending.
        if (ring.AnswerPending())
            ring.DropCommand();
        emit ports.TrafficResumed();
    });
}

void Devices::TakeBoardVersion(const QString& text)
{
    versions = BoardVersions::Parse(text);
    ports.BoardLineReadable = versions.HasSerialInput();
}

void Devices::Tick()
{
    ports.Poll();
    links.Tick();
    outputs.EndPulses();
    answers.WaitForAnswer();
    scheduler.SendNextCommand();
}

void Devices::SwitchNow(const Switching& switching)
{
    if (switching.Kind == SwitchKind::Valve)
        valves.SwitchNow(switching.Number, switching.Value);
    else
        outputs.SwitchNow(switching);
}

} // namespace dv::devices
