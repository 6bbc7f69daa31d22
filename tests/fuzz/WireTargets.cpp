// The parsers of what instruments and other programs send.

#include "Target.h"
#include "devices/Devices.h"
#include "mainwindow/ExternalControl.h"
#include "mainwindow/OpenRequests.h"
#include "manualcontrol/SyringePump.h"
#include "support/FakeHardware.h"
#include "support/FakeSyringePump.h"

#include <QLocalSocket>
#include <QTcpSocket>

namespace dv::fuzz {
namespace {

using devices::BraxtelDeviceNo;
using devices::MessageType;

/// An input that is a conversation has this between its turns.
constexpr char TurnEnd = '\x1E';

QByteArray BytesOf(std::string_view bytes)
{
    return QByteArrayView(bytes).toByteArray();
}

std::string AnswerOf(test::FakeInstrument& instrument, const QByteArray& frame)
{
    instrument.Write(frame);
    return instrument.Read().toStdString();
}

void Await(const std::function<bool()>& condition)
{
    while (!condition())
        QCoreApplication::processEvents();
}

/// A turn that begins with this comes from the pump's side, any other from the host.
constexpr char FromPump = '<';

Inputs AdapterDialogues(Ground&)
{
    test::FakeS1025 pump;
    pump.Write("@GPST!");
    const std::string status = FromPump + pump.Read();
    std::string dialogue;
    for (const char* frame : {"ID", "CLEAR", "TIME=0.00:SOLV=90,10,0:VALUE=4.00", "TIME=0.50:VALUE=2.00", "MAX=300",
                              "SETTIME=0.25", "INIT:START", "ASK", "HOLD", "CONT", "VALUE=1.50", "STOP", "RESET"})
        dialogue += std::string("#1") + frame + '!' + TurnEnd;
    return {dialogue, status + TurnEnd + dialogue + status};
}

void TakeAdapterDialogue(Ground&, std::string_view bytes)
{
    constexpr int CyclesPerTurn = 4;
    constexpr double SecondsPerCycle = 1;
    braxtel::Adapter adapter;
    test::FakeS1025 pump;
    double now = 0;
    const auto pass = [&] {
        for (int cycle = 0; cycle < CyclesPerTurn; ++cycle) {
            adapter.Cycle(now += SecondsPerCycle);
            pump.Write(adapter.DeviceOutput().View());
            adapter.DeviceInput(pump.Read());
            adapter.PcOutput();
        }
    };
    pass();
    for (const QByteArray& turn : BytesOf(bytes).split(TurnEnd)) {
        if (turn.startsWith(FromPump))
            adapter.DeviceInput(turn.mid(1).toStdString());
        else
            adapter.PcInput(turn.toStdString());
        pass();
    }
}

Inputs InterfaceAnswers(Ground&)
{
    test::FakeBraxtel pump, eventBox;
    eventBox.Status = "IN(5) OUT(2)";
    Inputs answers{AnswerOf(pump, "#1ID!"), AnswerOf(pump, "#1ASK!"), AnswerOf(eventBox, "#1ASK!")};
    AnswerOf(pump, "#1TIME=0.00:SOLV=90,10,0:VALUE=4.00!#1INIT:START!");
    answers.push_back(AnswerOf(pump, "#1ASK!"));
    return answers;
}

/// The same bytes answer every question that an interface is asked.
void TakeInterfaceAnswer(Ground& ground, std::string_view bytes)
{
    constexpr int TicksPerAnswer = 4;
    constexpr std::array Asked{BraxtelDeviceNo::MajorPump, BraxtelDeviceNo::MinorPump, BraxtelDeviceNo::EventBox};
    Configuration config = ground.config;
    Settings settings = ground.settings;
    settings.MajorControl = PumpControlMode::SerialBraxtel;
    for (const BraxtelDeviceNo device : Asked) {
        config.SerialDevices[NumberOf(device)] = {.Enabled = true, .Port = NumberOf(device)};
        settings.SerialPorts[NumberOf(device)] = "COM" + QString::number(NumberOf(device));
    }
    test::FakeHardware hardware;
    test::ScriptedOperator user;
    ErrorLog errors(ground.folder, ground.clock, user);
    Commands commands(user);
    DeviceStates states;
    DisplayValues displays;
    devices::Devices devices({hardware, ground.board, config, settings, ground.runState, ground.clock, user, errors,
                              commands, states, displays, ground.protocol, ground.administration});
    devices.ports.OpenSerialPorts();

    for (const BraxtelDeviceNo device : Asked) {
        for (const auto& [question, type] : {std::pair{"ID", MessageType::Identity}, {"ASK", MessageType::Status}}) {
            devices.ring.QueueCommand(device, question, type);
            for (int tick = 0; tick < TicksPerAnswer; ++tick) {
                hardware.Wires[NumberOf(device)].Incoming = BytesOf(bytes);
                devices.Tick();
            }
        }
    }
}

Inputs SyringeAnswers(Ground& ground)
{
    test::FakeSyringePump pump(ground.clock, 1);
    Inputs answers;
    for (const QByteArray& frame : {manualcontrol::PlungerFrame(1, 1200), manualcontrol::PositionQuery(1)})
        answers.push_back(BytesOf(AnswerOf(pump, frame + '\r')).trimmed().toStdString());
    return answers;
}

void TakeSyringeAnswer(Ground&, std::string_view bytes)
{
    if (const auto answer = manualcontrol::PumpAnswer::Parse(BytesOf(bytes)))
        ErrorTextOf(answer->Error);
}

Inputs ControlTexts(Ground&)
{
    return {"#STOP!", "#START!", "#HOLD!", "#CONT!"};
}

void TakeControlText(Ground& ground, std::string_view bytes)
{
    // One connection serves all inputs: a new one for each would use up the machine's ports.
    static mainwindow::ExternalControl control(ground.commands, ground.errors, ground.clock);
    static QTcpSocket client;
    if (control.Port() == 0) {
        control.Listen(0);
        client.connectToHost(QHostAddress::LocalHost, control.Port());
        Await([] { return control.IsServing() && client.state() == QTcpSocket::ConnectedState; });
        client.setSocketOption(QAbstractSocket::LowDelayOption, true);
    }
    client.write(BytesOf(bytes));
    client.flush();
    QCoreApplication::processEvents();
    Require(control.IsServing() && client.bytesAvailable() == 0, "the client stays, and is sent nothing");
}

Inputs OpenTexts(Ground&)
{
    return {R"([Open("/Data/Demo.tcf")][Open("C:\Data\Demo.RFP")])",
            std::string("[Open(\"/5 µm") + TurnEnd + ".vis\")]"};
}

void TakeOpenText(Ground& ground, std::string_view bytes)
{
    test::ScriptedOperator user;
    mainwindow::OpenRequests requests(user, ground.errors);
    bool lastHeard = false;
    QObject::connect(&requests, &mainwindow::OpenRequests::ResultFileWanted,
                     [&](const QString& path) { lastHeard = path == "/Last.rfp"; });
    const QString name = ground.folder.File("socket");
    requests.Listen(name);

    QLocalSocket client;
    client.connectToServer(name);
    for (const QByteArray& turn : BytesOf(bytes).split(TurnEnd)) {
        client.write(turn);
        client.flush();
        QCoreApplication::processEvents();
    }
    // No rubbish may make the program deaf to the next sound request; the fuzzer reports the wait as a time-out.
    client.write(R"([Open("/Last.rfp")])");
    Await([&] { return lastHeard; });
}

constexpr Target Targets[] = {
    {"adapter", AdapterDialogues, TakeAdapterDialogue},
    {"interface", InterfaceAnswers, TakeInterfaceAnswer},
    {"syringe", SyringeAnswers, TakeSyringeAnswer},
    {"tcp", ControlTexts, TakeControlText},
    {"open", OpenTexts, TakeOpenText},
};

} // namespace

std::span<const Target> WireTargets()
{
    return Targets;
}

} // namespace dv::fuzz
