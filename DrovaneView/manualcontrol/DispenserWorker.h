#pragma once

#include "common/ErrorLog.h"
#include "manualcontrol/Dispenser.h"
#include "manualcontrol/DispenserLines.h"
#include "manualcontrol/RunRequests.h"

namespace dv::manualcontrol {

/// Holds the dialogue with one syringe pump: a command for each answer, and queries in between.
class DispenserWorker {
public:
    struct Ground {
        DispenserLines& lines;
        devices::Ports& ports;
        RunRequests& run;
        const Settings& settings;
        Operator& user;
        ErrorLog& errors;
    };

    DispenserWorker(Dispenser& dispenser, const Ground& ground);

    /// Counts a running delay down; `now` is in whole seconds. True while the dispenser has nothing else to do.
    bool WaitOutDelay(int now);
    /// A tick on which the line is free.
    void SendNext(int now);
    void Take(const DispenserLines::Reply& reply);
    /// Drops the pipeline and sends "TR" at once, whoever has the line. Does nothing when it is idle.
    void StopDispenser();

    /// Nothing is queued, and the pump has confirmed that it is through.
    bool IsIdle() const { return dispenser.Pipeline.empty() && state.Ready && !confirmPending; }

private:
    using Asked = DispenserLines::Asked;
    enum class Stopping { No, Terminating, Locating };

    bool Send(const QByteArray& frame, Asked asked);
    void SendCommand(int now);
    void Note(const PipelineCommand& command);
    void Idle();
    void SendTerminate();
    void EndStop(int position);

    void TakeSilence(Asked asked);
    void TakeTerminateAnswer(const std::optional<PumpAnswer>& answer);
    void TakeStatus(const PumpAnswer& answer);
    void TakePosition(int steps);
    void ReactTo(PumpError error);
    void Block(PumpError error);
    void LogFailure(const QString& text);

    Dispenser& dispenser;
    DispenserState& state;
    Ground ground;
    /// The pump has turned ready, and has to say so once more before it gets a command.
    bool confirmPending = false;
    /// Until the pump has confirmed it, or has asked for it again.
    std::optional<PipelineCommand> lastSent;
    int moveTarget = 0;
    bool dispensing = false;
    double strokeTime = 0;
    int delayEnd = 0;
    int pauseTicks = 0;
    int idleTicks = 0;
    Stopping stopping = Stopping::No;
    int terminatesSent = 0;
    bool errorShown = false;
};

} // namespace dv::manualcontrol
