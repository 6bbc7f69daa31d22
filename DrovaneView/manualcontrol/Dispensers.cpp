#include "manualcontrol/Dispensers.h"

#include "common/DeviceNames.h"
#include "common/Text.h"
#include "manualcontrol/DispenserMoves.h"
#include "security/Protocol.h"

namespace dv::manualcontrol {
namespace {

const QString Procedure = "ModCavro - SetDispenser";

int DigitAt(const QString& text, int index)
{
    return text.mid(index, 1).toInt();
}

QString Describe(const DispenserRequest& request, float volume, float syringeVolume)
{
    const auto portAndFlow = [&](int port, float strokeTime) {
        return QString("%1 (%2 µl/min)").arg(port).arg(FormatInvariant(60 / strokeTime * syringeVolume));
    };
    const auto from = [&] { return " from " + portAndFlow(request.SourcePort, request.SourceStrokeTime); };
    const auto to = [&] { return " to " + portAndFlow(request.DestinationPort, request.DestinationStrokeTime); };
    const QString amount = FormatInvariant(volume, "0") + " µl";
    switch (request.Action) {
    case DispenserAction::Aspirate: return " Aspirates " + amount + from();
    case DispenserAction::Dispense: return " Dispenses " + amount + to();
    case DispenserAction::Dose: return " Doses " + amount + from() + to();
    case DispenserAction::Initialize: return " Initialize";
    case DispenserAction::Stop: return " Stopped";
    }
    return {};
}

} // namespace

Dispensers::Dispensers(devices::Ports& ports, RunRequests& run, const Configuration& config, const Settings& settings,
                       const ProgramFolder& folder, const Clock& clock, DeviceStates& deviceStates,
                       security::Protocol& protocol, Operator& user, ErrorLog& errors)
    : config(config), folder(folder), clock(clock), protocol(protocol), user(user), errors(errors), lines(ports)
{
    for (int number = 1; number <= MaxDispensers; ++number)
        units.emplace_back(number, config, deviceStates,
                           DispenserWorker::Ground{lines, ports, run, settings, user, errors});
}

void Dispensers::LoadDispenserStartPositions()
{
    const auto ini = formats::IniFile::Load(ToPath(folder.SettingsFile()));
    if (!ini)
        return errors.Report("Error while reading the dispenser start positions",
                             "ModCavro - LoadDispenserStartPositions", ini.Error(), "Dispenser Error");
    for (Unit& unit : units) {
        const std::string section = "Dispenser" + std::to_string(unit.Pump.Number);
        const QString ports = ToQString(ini->Text(section, "Startpositionen", "1,1"));
        unit.Pump.Start = {DigitAt(ports, 0), DigitAt(ports, 2), ini->Integer(section, "Force", 1)};
    }
}

void Dispensers::InitAllDispensers()
{
    if (config.DispenserTable[1].Port == 0)
        return;
    for (Unit& unit : units) {
        if (unit.Pump.Config().Enabled)
            InTurn(unit, [&unit] { unit.Pump.InitDispenser(); });
    }
    emit Changed();
}

void Dispensers::PollDispensers()
{
    if (!firstTick)
        firstTick = clock.Monotonic();
    const int now = RoundToWhole(InSeconds(clock.Monotonic() - *firstTick));
    for (Unit& unit : units) {
        if (unit.Pump.Config().Enabled) {
            Serve(unit, now);
            QueueDeferred(unit);
        }
    }
    emit Changed();
}

void Dispensers::Serve(Unit& unit, int now)
{
    if (unit.Worker.WaitOutDelay(now))
        return;
    const PortNumber port = unit.Pump.Config().Port;
    const std::optional<int> owner = lines.OwnerOf(port);
    if (!owner)
        return unit.Worker.SendNext(now);

    // The setup may have taken the owner off this line; then whoever waits for it sees the wait to its end.
    const bool abandoned = !IsEnabled(*owner) || config.DispenserTable[*owner].Port != port;
    if (*owner == unit.Pump.Number || abandoned) {
        for (const DispenserLines::Reply& reply : lines.Collect(port))
            UnitOf(reply.To.Dispenser).Worker.Take(reply);
    }
}

void Dispensers::SetDispenser(const DispenserRequest& request)
{
    if (!Exists(request.Dispenser))
        return;
    Unit& unit = UnitOf(request.Dispenser);
    switch (request.Action) {
    case DispenserAction::Aspirate:
    case DispenserAction::Dispense:
    case DispenserAction::Dose: InTurn(unit, [this, request] { Move(request); }); break;
    case DispenserAction::Initialize:
        Stop(unit);
        unit.Pump.InitDispenser();
        unit.Pump.State.Blocked = false;
        Record(request, 0);
        break;
    case DispenserAction::Stop: Stop(unit); [[fallthrough]];
    default: Record(request, 0);
    }
    emit Changed();
}

void Dispensers::StopAllDispensers()
{
    for (Unit& unit : units) {
        if (unit.Pump.Config().Enabled)
            Stop(unit);
    }
    emit Changed();
}

void Dispensers::QueueDispenserValve(int dispenser, int position)
{
    if (!Exists(dispenser))
        return;
    Unit& unit = UnitOf(dispenser);
    InTurn(unit, [&unit, position] { unit.Pump.QueueDispenserValve(position); });
    emit Changed();
}

bool Dispensers::IsIdle(int dispenser) const
{
    return IsEnabled(dispenser) && units[dispenser - 1].Worker.IsIdle() && units[dispenser - 1].Deferred.empty();
}

const DispenserState& Dispensers::State(int dispenser) const
{
    static const DispenserState unused;
    return InRange(dispenser, 1, MaxDispensers) ? (*this)[dispenser].State : unused;
}

int Dispensers::ValveKind(int dispenser) const
{
    return InRange(dispenser, 1, MaxDispensers) ? (*this)[dispenser].Model().ValveKind : 0;
}

bool Dispensers::IsEnabled(int dispenser) const
{
    return InRange(dispenser, 1, MaxDispensers) && config.DispenserTable[dispenser].Enabled;
}

bool Dispensers::Exists(int dispenser)
{
    if (IsEnabled(dispenser))
        return true;
    user.Notify(ErrorMessage("Selected dispenser not existing!"));
    errors.LogError(Procedure + ' ', "Dispenser No. " + QString::number(dispenser));
    return false;
}

void Dispensers::Stop(Unit& unit)
{
    unit.Deferred.clear();
    unit.Worker.StopDispenser();
}

void Dispensers::InTurn(Unit& unit, std::function<void()> action)
{
    unit.Deferred.push_back(std::move(action));
    QueueDeferred(unit);
}

void Dispensers::QueueDeferred(Unit& unit)
{
    while (!unit.Deferred.empty() && !unit.Pump.PositionUnknown) {
        const std::function<void()> action = std::move(unit.Deferred.front());
        unit.Deferred.pop_front();
        action();
    }
}

void Dispensers::Move(const DispenserRequest& request)
{
    DispenserMoves moves(UnitOf(request.Dispenser).Pump, request, user, errors);
    if (const Status possible = moves.Check(); !possible) {
        const QString description = ToQString(possible.Error().Description);
        user.Notify(ErrorMessage(Procedure + ": " + description));
        errors.LogError(Procedure + ' ', description);
    } else if (const std::optional<float> volume = moves.Queue()) {
        Record(request, *volume);
    }
}

void Dispensers::Record(const DispenserRequest& request, float volume)
{
    if (request.WriteProtocol)
        protocol.AddToProtocol(' ' + Trim(DispenserName(config, request.Dispenser)) +
                               Describe(request, volume, config.DispenserTable[request.Dispenser].SyringeVolume) +
                               request.Origin);
}

} // namespace dv::manualcontrol
