#pragma once

#include "formats/Bytes.h"

namespace dv::formats {

/// The entries of `PrintoutSettings::PrintContent`.
enum class ReportSection {
    Chromatogram = 1,
    IntegrationResults,
    SynthesisResults,
    Checklist,
    RunProtocol,
    ManualOperations
};

/// The entries of `PrintoutSettings::PrintOption`.
enum class ReportOption { AutomaticReportPrinting = 1, Monochrome };

enum class PageOrientation : std::int16_t { Unset, Portrait, Landscape };

/// How a run's report is printed: part of a method, of a result file and of the configuration. 1508 bytes.
struct PrintoutSettings {
    std::array<Flag, 11> PrintContent{};
    PageOrientation Orientation = PageOrientation::Unset;
    std::array<Flag, 11> PrintOption{};
    FixedText<100> Headline;
    FixedText<100> FontName;
    /// The line width of printed curves, 0.1 to 10.
    float DrawWidth = 0;
    /// The full path of the logo.
    FixedText<256> HeaderLogo;
    std::array<char, 1002> Reserved{};

    bool Has(ReportSection section) const { return PrintContent[static_cast<std::size_t>(section)]; }
    bool Has(ReportOption option) const { return PrintOption[static_cast<std::size_t>(option)]; }
    void Set(ReportSection section, bool on) { PrintContent[static_cast<std::size_t>(section)] = on; }
    void Set(ReportOption option, bool on) { PrintOption[static_cast<std::size_t>(option)] = on; }

    bool operator==(const PrintoutSettings&) const = default;
    static void Fields(auto& self, auto& io)
    {
        io(self.PrintContent, self.Orientation, self.PrintOption, self.Headline, self.FontName, self.DrawWidth,
           self.HeaderLogo, self.Reserved);
    }
};

} // namespace dv::formats
