#pragma once

#include "KATRO/peaks/Integration.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv::test {

/// A chromatogram of a real instrument, with the peak table that the instrument's own data system made of it.
struct RealTrace {
    std::string Name;
    std::vector<double> Minutes;
    std::vector<float> Samples;
    struct Peak {
        /// As the table writes it.
        std::string Apex;
        double Minutes = 0;
        /// Raw x seconds.
        double Area = 0;
    };
    std::vector<Peak> Listed;

    double IntervalMs() const
    {
        return (Minutes.back() - Minutes.front()) / static_cast<double>(std::ssize(Minutes) - 1) * 60000;
    }
    std::string Family() const
    {
        return Name.starts_with("andi-") ? "andi" : Name.starts_with("lc-run-") ? "lc-runs" : "lc-dilution";
    }
};

struct TraceSetting {
    float Slope = 10;
    int Filter = 3;
};

/// The settings an analyst would try on a trace: slopes from 10 to 500 µV/s, and two filters fit for its sampling.
inline std::vector<TraceSetting> SettingsFor(const RealTrace& trace)
{
    const bool slow = trace.IntervalMs() > 1000;
    std::vector<TraceSetting> settings;
    for (const float slope : {10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f}) {
        for (const int filter : {slow ? 1 : 3, slow ? 3 : 5})
            settings.push_back({slope, filter});
    }
    return settings;
}

namespace detail {

inline std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::vector<std::string> cells;
        std::stringstream cellsOfLine(line);
        for (std::string cell; std::getline(cellsOfLine, cell, ',');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

} // namespace detail

/// `NAME.csv` (minutes, raw value) and `NAME-peaks.csv` (apex and area in its first and fourth columns).
inline RealTrace ReadRealTrace(const std::filesystem::path& folder, const std::string& name)
{
    RealTrace trace{.Name = name};
    for (const auto& row : detail::ReadCsv(folder / (name + ".csv"))) {
        trace.Minutes.push_back(std::stod(row.at(0)));
        trace.Samples.push_back(std::stof(row.at(1)));
    }
    for (const auto& row : detail::ReadCsv(folder / (name + "-peaks.csv")))
        trace.Listed.push_back({row.at(0), std::stod(row.at(0)), std::stod(row.at(3))});
    if (trace.Minutes.size() < 2)
        throw std::runtime_error(name + " has fewer than two samples");
    return trace;
}

/// The apexes of the listed peaks that the engine finds at this setting: our nearest apex within 0.02 minutes or 1.5
/// intervals, whichever is more, and our area within 5 % of the table's.
inline std::vector<std::string> MatchedApexes(const RealTrace& trace, const TraceSetting& setting)
{
    // A result file holds whole milliseconds; times and areas go back to the trace's own clock.
    const double interval = trace.IntervalMs();
    const int sliceWidth = static_cast<int>(std::lround(interval));
    const double stretch = interval / sliceWidth;
    const katro::StoredTrace stored{.Samples = trace.Samples, .SliceWidth = sliceWidth};
    const PeakDetectionWindow window{0, 1e6, setting.Slope, 250, setting.Filter};
    const katro::PeakTables tables = katro::Integrate(stored, {&window, 1}, {});

    const double tolerance = std::max(0.02, 1.5 * interval / 60000);
    std::vector<std::string> matched;
    for (const auto& [text, apex, area] : trace.Listed) {
        const auto nearest = std::ranges::min_element(tables.Peaks, {}, [&](const PeakResultEntry& peak) {
            return std::abs(trace.Minutes.front() + peak.ApexTime * stretch - apex);
        });
        if (nearest == tables.Peaks.end())
            continue;
        const double ours = trace.Minutes.front() + nearest->ApexTime * stretch;
        if (std::abs(ours - apex) <= tolerance && std::abs(nearest->Area * stretch / area - 1) <= 0.05)
            matched.push_back(text);
    }
    return matched;
}

/// What the engine matched on each trace, as the regression test expects it: one line per trace.
struct ExpectedMatch {
    std::string Name;
    TraceSetting Setting;
    int Listed = 0;
    /// As written in the peak table.
    std::vector<std::string> Apexes;
};

inline std::vector<ExpectedMatch> ReadExpected(const std::filesystem::path& path)
{
    std::vector<ExpectedMatch> expected;
    for (const auto& row : detail::ReadCsv(path)) {
        ExpectedMatch match{
            .Name = row.at(0), .Setting = {std::stof(row.at(1)), std::stoi(row.at(2))}, .Listed = std::stoi(row.at(3))};
        std::stringstream apexes(row.size() > 4 ? row[4] : "");
        for (std::string apex; apexes >> apex;)
            match.Apexes.push_back(apex);
        expected.push_back(match);
    }
    return expected;
}

} // namespace dv::test
