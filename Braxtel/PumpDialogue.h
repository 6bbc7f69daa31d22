#pragma once

#include "Braxtel/PumpStatus.h"
#include "Braxtel/TextBuffer.h"

#include <bitset>
#include <functional>

namespace dv::braxtel {

/// In the order of their priority.
enum class PumpCommand { Stop, SetPressureLimit, SetFlow, Start, QueryStatus };

using TraceCallback = std::function<void(const char* text)>;

/// The exchange with the pump: one command is outstanding at a time, and it is repeated until the pump accepts it.
class PumpDialogue {
public:
    PumpDialogue() { Request(PumpCommand::QueryStatus); }

    void Request(PumpCommand command);
    void Withdraw(PumpCommand command);
    /// True from the request until the pump has accepted the command.
    bool IsPending(PumpCommand command) const;
    /// The pump has answered, and has not been given up since.
    bool IsConnected() const { return connected; }

    /// Collects the pump's bytes into answers for ReadPumpAnswers.
    void Receive(std::string_view bytes);
    PumpCommandBuffer TakeCommand();
    void SetTrace(TraceCallback callback) { trace = std::move(callback); }

    /// The steps of a cycle, in their order.
    void CountIdleCycle();
    void ReadPumpAnswers(const std::function<void(const PumpStatus&)>& onStatus);
    void CountWaitingCycle();
    std::optional<PumpCommand> NextPumpCommand(double pumpFlow, double maxPressure);

private:
    static constexpr std::size_t CommandCount = 5;
    static constexpr std::size_t LongestLine = 499;

    void EndLine();
    std::optional<PumpStatus> TakeAnswer(std::string_view answer);
    void TraceExchange(std::string_view answer) const;

    std::bitset<CommandCount> pending;
    std::optional<PumpCommand> awaited;
    /// The awaited command was requested again after its text was built, so its answer does not settle it.
    bool requestedAnew = false;
    bool connected = false;
    int pollCycles = 0;
    int waitCycles = 0;
    int missedAnswers = 0;

    PumpCommandBuffer lastCommand;
    PumpCommandBuffer commandOut;
    TextBuffer<LongestLine> line;
    bool lineTooLong = false;
    /// Whole answers, each with its end mark.
    TextBuffer<LongestLine + 1> answers;
    TraceCallback trace;
};

} // namespace dv::braxtel
