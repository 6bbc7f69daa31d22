#pragma once

#include "Braxtel/FrameScanner.h"
#include "Braxtel/PumpControl.h"

namespace dv::braxtel {

/// The host's side of the adapter: executes the commands of its frames and writes the answers.
class CommandInterpreter {
public:
    CommandInterpreter(PumpControl& control, TimeTable& table, const PumpDialogue& dialogue)
        : control(control), table(table), dialogue(dialogue)
    {}

    void Receive(std::string_view text) { scanner.Receive(text); }
    AnswerBuffer TakeAnswer();

    /// An ID that came while no pump was connected is answered once there is one.
    void AnswerDeferredIdentity();
    void InterpretFrames(double now);

private:
    /// The last command that sets it decides the reply.
    enum class ReplyState { Success, Refused, OutOfRange, Deferred };

    void InterpretCommand(std::string_view word, double now);
    void Reply();
    void RefuseUnless(bool done);

    void Ask();
    void Identify();
    void OpenRow();
    void SetComposition();
    void SetFlow();
    void SetPressureLimit();

    PumpControl& control;
    TimeTable& table;
    const PumpDialogue& dialogue;
    FrameScanner scanner;
    AnswerBuffer answer;
    ReplyState reply = ReplyState::Success;
    bool identityPending = false;
    /// This frame's TIME was refused. Its values were meant for later, so they must not act now.
    bool rowRefused = false;
};

} // namespace dv::braxtel
