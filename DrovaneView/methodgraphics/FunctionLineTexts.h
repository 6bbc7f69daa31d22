#pragma once

#include "method/LineParameters.h"

namespace dv {
struct Configuration;
struct Settings;
} // namespace dv

namespace dv::methodgraphics {

/// The captions of function bars. No line is too damaged to have one.
class FunctionLineTexts {
public:
    FunctionLineTexts(const Configuration& config, const Settings& settings) : config(config), settings(settings) {}

    /// "2.00 min :  Valve Position  ( Valve 1  =  Position 2 )"
    QString LineText(const formats::TimeTableLine& line, const formats::TimeTableHeader& header) const;
    /// What stands in the parentheses, usually with a blank in front: " Valve 1  =  Position 2". May be empty.
    QString ParameterText(const formats::TimeTableLine& line, const formats::TimeTableHeader& header) const;
    /// " Dispenser 1 Aspirates 250 µl from 1 (3000 µl/min)"; a flow that cannot be worked out is 0.
    QString DispenserText(const method::DispenserLine& dispenser) const;

private:
    QString ThresholdText(const method::ThresholdLine& threshold, const formats::TimeTableHeader& header) const;

    const Configuration& config;
    const Settings& settings;
};

} // namespace dv::methodgraphics
