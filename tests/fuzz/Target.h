#pragma once

#include "support/FakeBoard.h"
#include "support/SecurityRig.h"

namespace dv::fuzz {

/// What outlives the inputs. The fuzzer keeps pointers into the board library, so that is loaded once and stays.
struct Ground : test::SecurityRig {
    test::FakeBoard board{folder.AppPath};
};

using Inputs = std::vector<std::string>;

/// Something that takes bytes from outside.
struct Target {
    std::string_view Name;
    /// Sound inputs to start from.
    Inputs (*Seeds)(Ground&);
    void (*Take)(Ground&, std::string_view bytes);
};

std::span<const Target> FileTargets();
std::span<const Target> WireTargets();

/// Ends the process, which makes the input a finding.
void Require(bool holds, const char* promise);

} // namespace dv::fuzz
