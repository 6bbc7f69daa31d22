#pragma once

#include "common/ErrorLog.h"
#include "manualcontrol/Dispenser.h"
#include "manualcontrol/DispenserRequest.h"

namespace dv::manualcontrol {

/// Turns one request to aspirate, dispense or dose into pipeline commands.
class DispenserMoves {
public:
    DispenserMoves(Dispenser& dispenser, const DispenserRequest& request, Operator& user, ErrorLog& errors);

    /// Fails for a request from which no command can be worked out.
    Status Check() const;
    /// For a request that has passed Check. Returns the µl really queued, which is less when the syringe has no
    /// more room or liquid, and nothing for more than a syringe at once; the operator is told of both.
    std::optional<float> Queue();

private:
    std::optional<float> Aspirate();
    std::optional<float> Dispense();
    float Dose();
    /// Valve, speed and, where there is a target, the plunger.
    void Stroke(int port, float strokeTime, std::optional<int> target);
    void Draw(std::optional<int> target);
    void Push(std::optional<int> target);
    /// `available` is in steps.
    std::optional<float> VolumeThatFits(const QString& procedure, int available);
    int FreeSteps() const;

    Dispenser& dispenser;
    const DispenserRequest& request;
    Operator& user;
    ErrorLog& errors;
};

} // namespace dv::manualcontrol
