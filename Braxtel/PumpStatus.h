#pragma once

#include <optional>
#include <string_view>

namespace dv::braxtel {

/// The pump's answer to "@GPST!".
struct PumpStatus {
    enum class Code { Stopped = 0, Running = 1, OverPressure = 2, UnderPressure = 3, Failure = 4 };

    /// May also be a code that has no name here.
    Code State;
    double Pressure;
};

/// Reads "code flow pressure". Nothing for a line of any other form.
std::optional<PumpStatus> ParseStatusAnswer(std::string_view line);

} // namespace dv::braxtel
