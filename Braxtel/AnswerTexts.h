#pragma once

#include "Braxtel/PumpControl.h"

namespace dv::braxtel {

inline constexpr std::string_view IdentityText = "\rDEVICE(1) is TR517K";

/// The seven lines that answer ASK.
AnswerBuffer StatusAnswer(const AdapterState& state, const TimeTable& table, bool connected);
/// The answer to STATUS.
void AppendBanner(AnswerBuffer& text);

} // namespace dv::braxtel
