#include "Braxtel/AnswerTexts.h"

namespace dv::braxtel {
namespace {

std::string_view TableLine(const AdapterState& state, const TimeTable& table, bool connected)
{
    if (!connected || (state.ProgramRunning && !state.ProgramHold))
        return "\r\nTABLE(RUN)";
    if (table.IsFull())
        return "\r\nTABLE(FULL)";
    if (table.IsEmpty())
        return "\r\nTABLE(EMPTY)";
    return state.ProgramHold ? "\r\nTABLE(HOLD)" : "\r\nTABLE(LOADED)";
}

std::string_view PumpLine(AdapterPumpState state, bool connected)
{
    if (!connected)
        return "\r\nPUMP(DISCONNECTED)";
    switch (state) {
    case AdapterPumpState::Off: return "\r\nPUMP(OFF)";
    case AdapterPumpState::On: return "\r\nPUMP(ON)";
    case AdapterPumpState::UnderPressure: return "\r\nPUMP(UNDER)";
    case AdapterPumpState::OverPressure: return "\r\nPUMP(OVER)";
    case AdapterPumpState::Failed: return "\r\nPUMP(P-FAIL)";
    }
    return "\r\nPUMP(UNKNOWN)";
}

double ShareOfD(const Shares& shares)
{
    // The sum's rounding error would show as "-0.0".
    constexpr double BelowLastDigit = 0.05;
    const double rest = 100 - (shares[2] + shares[1] + shares[0]);
    return std::abs(rest) < BelowLastDigit ? 0 : rest;
}

} // namespace

AnswerBuffer StatusAnswer(const AdapterState& state, const TimeTable& table, bool connected)
{
    constexpr int ClockWidth = 6;
    AnswerBuffer text;
    text.Append(TableLine(state, table, connected)).Append(PumpLine(state.PumpState, connected));
    text.Append("\r\nCONTROL(FLOW)").Append("\r\nSOLV(");
    for (const double share : state.Composition)
        text.AppendNumber(share, 1).Append(',');
    text.AppendNumber(ShareOfD(state.Composition), 1).Append(')');
    text.Append("\r\nVALUE(").AppendNumber(state.Flow, 2).Append(')');
    text.Append("\r\nPRESS(").AppendNumber(state.Pressure, 1).Append(')');
    return text.Append("\r\nTIME(").AppendNumber(state.Clock, 0, ClockWidth).Append(')');
}

void AppendBanner(AnswerBuffer& text)
{
    constexpr std::string_view Rule = "---------------------------------------------------------------";
    constexpr std::string_view Lines[] = {
        Rule,
        "          S T A T U S    of    B R A X T E L - D L L",
        Rule,
        "Controlled Device            : SYKAM S1025 OEM",
        "Program version              : 1.00",
        "Last update                  : 21. Juni 2005",
        "Device address               : 1",
        "Time program                 : 49 rows",
        Rule,
    };
    for (const std::string_view line : Lines)
        text.Append('\r').Append(line);
    text.Append('\r');
}

} // namespace dv::braxtel
