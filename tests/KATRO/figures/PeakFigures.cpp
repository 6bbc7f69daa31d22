// Scores the engine on the real traces of the tests' data folder, at the best of the usual settings for each, and
// writes what it matched: the regression test's expected file, and the figures of the engine's documentation.
//
//   peak_figures DATA_FOLDER EXPECTED_FILE DOCUMENT

#include "KATRO/RealTraces.h"

#include <cstdio>
#include <iostream>
#include <map>

namespace {

using namespace dv::test;

constexpr std::string_view FirstLine = "<!-- figures: scripts/peak-figures writes what follows, up to its end -->";
constexpr std::string_view LastLine = "<!-- end of figures -->";

/// A setting as the tables write it: "10 / 3".
std::string SlopeAndFilter(const TraceSetting& setting, const char* between)
{
    std::ostringstream text;
    text << setting.Slope << between << setting.Filter;
    return text.str();
}

struct Score {
    RealTrace Trace;
    TraceSetting Setting;
    std::vector<std::string> Matched;
};

Score Best(RealTrace trace)
{
    Score best{.Trace = std::move(trace)};
    bool first = true;
    for (const TraceSetting& setting : SettingsFor(best.Trace)) {
        std::vector<std::string> matched = MatchedApexes(best.Trace, setting);
        if (first || matched.size() > best.Matched.size()) {
            best.Setting = setting;
            best.Matched = std::move(matched);
            first = false;
        }
    }
    return best;
}

std::string Figures(const std::vector<Score>& scores)
{
    std::ostringstream text;
    text << FirstLine << "\n\n| trace | slope (µV/s) / filter | listed | matched |\n|---|---:|---:|---:|\n";
    std::map<std::string, std::pair<std::size_t, std::size_t>> families;
    std::pair<std::size_t, std::size_t> all;
    for (const Score& score : scores) {
        text << "| `" << score.Trace.Name << "` | " << SlopeAndFilter(score.Setting, " / ") << " | "
             << score.Trace.Listed.size() << " | " << score.Matched.size() << " |\n";
        for (auto* sum : {&families[score.Trace.Family()], &all}) {
            sum->first += score.Trace.Listed.size();
            sum->second += score.Matched.size();
        }
    }
    text << "\n| family | listed | matched |\n|---|---:|---:|\n";
    for (const auto& [family, sum] : families)
        text << "| " << family << " | " << sum.first << " | " << sum.second << " |\n";
    text << "| all | " << all.first << " | " << all.second << " |\n\n" << LastLine;
    return text.str();
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: peak_figures DATA_FOLDER EXPECTED_FILE DOCUMENT\n";
        return 2;
    }
    try {
        const std::filesystem::path data = argv[1];
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            const std::string file = entry.path().filename().string();
            if (file.ends_with("-peaks.csv"))
                names.push_back(file.substr(0, file.size() - std::string_view("-peaks.csv").size()));
        }
        std::ranges::sort(names);

        std::vector<Score> scores;
        std::ostringstream expected;
        expected << "trace,slope,filter,listed,matched apexes\n";
        for (const std::string& name : names) {
            scores.push_back(Best(ReadRealTrace(data, name)));
            const Score& score = scores.back();
            std::string apexes;
            for (const std::string& apex : score.Matched)
                apexes += (apexes.empty() ? "" : " ") + apex;
            expected << name << ',' << SlopeAndFilter(score.Setting, ",") << ',' << score.Trace.Listed.size() << ','
                     << apexes << '\n';
            std::cout << name << ": " << score.Matched.size() << " of " << score.Trace.Listed.size() << " at "
                      << SlopeAndFilter(score.Setting, "/") << '\n';
        }

        const std::string document = ReadAll(argv[3]);
        const std::size_t first = document.find(FirstLine);
        const std::size_t last = document.find(LastLine);
        if (first == std::string::npos || last == std::string::npos || last < first)
            throw std::runtime_error(std::string(argv[3]) + " lacks the lines that enclose the figures");
        WriteAll(argv[2], expected.str());
        WriteAll(argv[3], document.substr(0, first) + Figures(scores) + document.substr(last + LastLine.size()));
    } catch (const std::exception& error) {
        std::cerr << "peak_figures: " << error.what() << "\n";
        return 1;
    }
}
