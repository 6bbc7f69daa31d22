#include "Braxtel/CommandInterpreter.h"

#include "Braxtel/AnswerTexts.h"

#include <utility>

namespace dv::braxtel {
namespace {

constexpr double HighestFlow = 40;
constexpr double HighestPressureLimit = 550;

} // namespace

AnswerBuffer CommandInterpreter::TakeAnswer()
{
    return std::exchange(answer, {});
}

void CommandInterpreter::AnswerDeferredIdentity()
{
    if (!identityPending || !dialogue.IsConnected())
        return;
    identityPending = false;
    answer.Clear();
    answer.Append(IdentityText).Append("\r<OK>\r");
}

void CommandInterpreter::InterpretFrames(double now)
{
    while (const auto word = scanner.NextWord()) {
        if (scanner.BeginsFrame())
            rowRefused = false;
        InterpretCommand(*word, now);
        if (scanner.EndsFrame()) {
            Reply();
            scanner.LeaveFrame();
        }
    }
}

void CommandInterpreter::InterpretCommand(std::string_view word, double now)
{
    using Self = CommandInterpreter;
    struct Command {
        std::string_view Word;
        void (*Execute)(Self&, double now);
    };
    // Settings of the interface that mean nothing to this pump.
    constexpr auto Ignore = [](Self& self, double) { self.scanner.ReadFrameValue(); };
    static constexpr Command Commands[] = {
        {"ASK", [](Self& self, double) { self.Ask(); }},
        {"CLEAR", [](Self& self, double) { self.control.ClearProgram(); }},
        {"COMP", Ignore},
        {"CONT", [](Self& self, double) { self.control.HoldProgram(false); }},
        {"CYCLE", Ignore},
        {"CYCLEV", Ignore},
        {"HOLD", [](Self& self, double) { self.control.HoldProgram(true); }},
        {"ID", [](Self& self, double) { self.Identify(); }},
        {"INIT", [](Self& self, double at) { self.RefuseUnless(self.control.ArmProgram(at)); }},
        {"MAX", [](Self& self, double) { self.SetPressureLimit(); }},
        {"MIN", Ignore},
        {"RESET", [](Self& self, double) { self.control.Reset(); }},
        {"SETTIME", [](Self& self, double) { self.control.SetClock(self.scanner.ReadFrameValue()); }},
        {"SOLV", [](Self& self, double) { self.SetComposition(); }},
        {"START", [](Self& self, double at) { self.RefuseUnless(self.control.StartProgram(at)); }},
        {"STATUS", [](Self& self, double) { AppendBanner(self.answer); }},
        {"STOP", [](Self& self, double) { self.control.Stop(); }},
        {"TIME", [](Self& self, double) { self.OpenRow(); }},
        {"VALUE", [](Self& self, double) { self.SetFlow(); }},
    };

    const Command* command = std::ranges::find(Commands, word, &Command::Word);
    if (command == std::end(Commands))
        reply = ReplyState::Refused;
    else
        command->Execute(*this, now);
}

void CommandInterpreter::Reply()
{
    const ReplyState state = std::exchange(reply, ReplyState::Success);
    if (state == ReplyState::Deferred)
        return;
    // The host waits for the end mark, so an answer that is too long loses text in front of it.
    const std::string_view mark = state == ReplyState::Success ? "\r\n <OK>" : "\r\n <ERROR>";
    answer.CutTo(answer.View().size() + answer.Room() - mark.size());
    answer.Append(mark);
}

void CommandInterpreter::RefuseUnless(bool done)
{
    if (!done)
        reply = ReplyState::Refused;
}

void CommandInterpreter::Ask()
{
    answer = StatusAnswer(control.State(), table, dialogue.IsConnected());
}

void CommandInterpreter::Identify()
{
    if (dialogue.IsConnected()) {
        answer.Clear();
        answer.Append(IdentityText);
    } else {
        identityPending = true;
        reply = ReplyState::Deferred;
    }
}

void CommandInterpreter::OpenRow()
{
    rowRefused = !table.OpenRow(scanner.ReadFrameValue());
    if (rowRefused)
        reply = ReplyState::OutOfRange;
}

void CommandInterpreter::SetComposition()
{
    Shares composition;
    for (double& share : composition)
        share = scanner.ReadFrameValue();
    if (table.IsRowOpen())
        table.FillComposition(composition);
    else if (!rowRefused)
        RefuseUnless(control.SetComposition(composition));
}

void CommandInterpreter::SetFlow()
{
    const double flow = scanner.ReadFrameValue();
    if (flow > HighestFlow) {
        reply = ReplyState::OutOfRange;
        table.AbandonRow();
    } else if (table.IsRowOpen()) {
        table.FillValue(AdapterTimeRow::Kind::Flow, flow);
    } else if (!rowRefused) {
        control.SetFlow(flow);
    }
}

void CommandInterpreter::SetPressureLimit()
{
    const double wanted = scanner.ReadFrameValue();
    const double limit = std::min(wanted, HighestPressureLimit);
    if (limit < wanted)
        reply = ReplyState::OutOfRange;
    if (table.IsRowOpen())
        table.FillValue(AdapterTimeRow::Kind::PressureLimit, limit);
    else if (!rowRefused)
        control.SetPressureLimit(limit);
}

} // namespace dv::braxtel
