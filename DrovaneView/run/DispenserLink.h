#pragma once

#include "method/LineParameters.h"

namespace dv::run {

/// What a run needs of the syringe dispensers. Their numbers are always 1 to 4.
class DispenserLink {
public:
    virtual ~DispenserLink() = default;

    /// Queues the line's action and writes its protocol line, without an origin.
    virtual void Execute(const method::DispenserLine& line) = 0;
    /// Stops every enabled dispenser, without protocol lines.
    virtual void StopDispensers() = 0;
    /// It is enabled, has nothing queued and can take its next command.
    virtual bool IsReady(int dispenser) const = 0;
    /// µl.
    virtual int RemainingVolume(int dispenser) const = 0;
};

} // namespace dv::run
