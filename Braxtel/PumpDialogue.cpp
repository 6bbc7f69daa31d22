#include "Braxtel/PumpDialogue.h"

#include <utility>

namespace dv::braxtel {
namespace {

/// A hundred cycles are about a second.
constexpr int CyclesBetweenPolls = 100;
constexpr int CyclesToAnswer = 100;
constexpr int MissesUntilDisconnected = 10;
constexpr std::size_t LongestTrace = 255;

constexpr char StartMark = '@';
constexpr char EndMark = '!';

std::size_t Bit(PumpCommand command)
{
    return static_cast<std::size_t>(command);
}

PumpCommandBuffer CommandText(PumpCommand command, double pumpFlow, double maxPressure)
{
    PumpCommandBuffer text;
    text.Append("\r\n").Append(StartMark);
    switch (command) {
    case PumpCommand::Stop: text.Append("STOP"); break;
    case PumpCommand::SetPressureLimit: text.Append("SPRS ").AppendNumber(maxPressure, 0).Append(" 0 0"); break;
    case PumpCommand::SetFlow: text.Append("SETF ").AppendNumber(pumpFlow, 2); break;
    case PumpCommand::Start: text.Append("SRUN"); break;
    case PumpCommand::QueryStatus: text.Append("GPST"); break;
    }
    return text.Append(EndMark);
}

bool IsRefusal(std::string_view answer)
{
    return answer.find("FRM") != answer.npos || answer.find('?') != answer.npos;
}

} // namespace

void PumpDialogue::Request(PumpCommand command)
{
    pending.set(Bit(command));
    if (awaited == command)
        requestedAnew = true;
}

void PumpDialogue::Withdraw(PumpCommand command)
{
    pending.reset(Bit(command));
}

bool PumpDialogue::IsPending(PumpCommand command) const
{
    return pending.test(Bit(command));
}

void PumpDialogue::Receive(std::string_view bytes)
{
    for (const char c : bytes) {
        if (c == EndMark || (c == StartMark && lineTooLong))
            EndLine();
        else if (c == StartMark || c == '\0')
            continue;
        else if (line.Room() == 0)
            lineTooLong = true;
        else
            line.AppendInUpperCase(c);
    }
}

void PumpDialogue::EndLine()
{
    if (!lineTooLong && line.View().size() < answers.Room())
        answers.Append(line.View()).Append(EndMark);
    line.Clear();
    lineTooLong = false;
}

PumpCommandBuffer PumpDialogue::TakeCommand()
{
    return std::exchange(commandOut, {});
}

void PumpDialogue::CountIdleCycle()
{
    if (awaited || ++pollCycles <= CyclesBetweenPolls)
        return;
    pollCycles = 0;
    Request(PumpCommand::QueryStatus);
}

void PumpDialogue::ReadPumpAnswers(const std::function<void(const PumpStatus&)>& onStatus)
{
    const auto received = std::exchange(answers, {});
    for (std::string_view rest = received.View(); !rest.empty();) {
        const std::string_view answer = rest.substr(0, rest.find(EndMark));
        rest.remove_prefix(answer.size() + 1);
        if (const auto status = TakeAnswer(answer))
            onStatus(*status);
    }
}

std::optional<PumpStatus> PumpDialogue::TakeAnswer(std::string_view answer)
{
    connected = true;
    missedAnswers = 0;
    TraceExchange(answer);

    // An order that the host has not fetched yet cannot be what this answers. Taking a late or stray line for its
    // answer would let the next command overwrite it, and it could be the stop.
    const bool isQuery = awaited == PumpCommand::QueryStatus;
    if (!awaited || (!isQuery && !commandOut.IsEmpty()))
        return std::nullopt;

    const PumpCommand answered = *awaited;
    awaited.reset();
    if (IsRefusal(answer))
        return std::nullopt;
    if (!requestedAnew)
        Withdraw(answered);
    return isQuery ? ParseStatusAnswer(answer) : std::nullopt;
}

void PumpDialogue::CountWaitingCycle()
{
    if (!awaited || ++waitCycles <= CyclesToAnswer)
        return;
    TraceExchange("<no response>");
    awaited.reset();
    missedAnswers = std::min(missedAnswers + 1, MissesUntilDisconnected);
    if (missedAnswers == MissesUntilDisconnected)
        connected = false;
}

std::optional<PumpCommand> PumpDialogue::NextPumpCommand(double pumpFlow, double maxPressure)
{
    if (awaited || pending.none())
        return std::nullopt;
    std::size_t first = 0;
    while (!pending.test(first))
        ++first;

    awaited = static_cast<PumpCommand>(first);
    requestedAnew = false;
    waitCycles = 0;
    commandOut = lastCommand = CommandText(*awaited, pumpFlow, maxPressure);
    return awaited;
}

void PumpDialogue::TraceExchange(std::string_view answer) const
{
    if (!trace)
        return;
    TextBuffer<LongestTrace + 1> text;
    text.Append("\nPC->PUMP: ").Append(lastCommand.View()).Append(", PUMP->PC: ").Append(answer).CutTo(LongestTrace);
    // The callback may replace itself.
    const TraceCallback callback = trace;
    callback(text.Append('\0').View().data());
}

} // namespace dv::braxtel
