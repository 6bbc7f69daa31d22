#pragma once

#include "method/Descriptions.h"

namespace dv::methodgraphics {

/// "1.50 min" in time programming, whatever its unit; otherwise the volume in the method's unit.
QString PrintedPosition(float position, const formats::TimeTableHeader& header);

/// A method's lines in the words of its two printouts. No line is too damaged to have a text.
class PrintedLineTexts {
public:
    PrintedLineTexts(const Configuration& config, const Settings& settings, const formats::TimeTableHeader& header)
        : config(config), settings(settings), header(header), words(config, settings)
    {}

    /// "Flowrate Major Pump - 2.00 ml". Empty for a line that has no caption.
    QString PlotCaption(const formats::TimeTableLine& line) const;
    /// The listing's parameter column: one text, and for a threshold one more for its source and for each event.
    QStringList ListingParameters(const formats::TimeTableLine& line) const;

private:
    QString ListingParameter(const formats::TimeTableLine& line) const;
    QStringList ThresholdRows(const formats::TimeTableLine& line) const;
    QString ThresholdCaption(const formats::TimeTableLine& line) const;
    QString DispenserText(const formats::TimeTableLine& line) const;
    QString LogDataText(const formats::TimeTableLine& line) const;
    QString LevelText(const method::ThresholdLine& threshold) const;
    QString AsInGrid(const formats::TimeTableLine& line) const { return words.DescribeFunctionLine(line, header); }

    const Configuration& config;
    const Settings& settings;
    const formats::TimeTableHeader& header;
    method::Descriptions words;
};

} // namespace dv::methodgraphics
