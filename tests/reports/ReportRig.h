#pragma once

#include "reports/ReportPrinter.h"
#include "support/Rig.h"
#include "support/SampleRuns.h"

namespace dv::test {

struct ReportRig : Rig, testing::Test {
    static formats::PrintoutSettings Printing(std::initializer_list<formats::ReportSection> sections)
    {
        formats::PrintoutSettings printout{.Headline = "Batch Record", .DrawWidth = 1};
        for (const formats::ReportSection section : sections)
            printout.Set(section, true);
        return printout;
    }

    static formats::PrintoutSettings Everything()
    {
        using enum formats::ReportSection;
        return Printing({Chromatogram, IntegrationResults, SynthesisResults, Checklist, RunProtocol, ManualOperations});
    }

    /// The purification, with 10 GBq measured on channel 3 at the start and 4.5 GBq on channel 4 half an hour later.
    static SampleRun Synthesis()
    {
        SampleRun run = SampleRun::Purification();
        run.Channel({.Number = 3, .Name = "Target", .Unit = "GBq", .Length = 1, .Baseline = 10})
            .Channel(
                {.Number = 4, .Name = "Vial", .Unit = "GBq", .Start = 30, .Length = 1, .Baseline = 9, .Factor = 0.5f});
        formats::QuantificationTable& table = run.File.Method.Quantification;
        table = {.LineCount = 2,
                 .HalfLife = 110,
                 .HalfLifeUnit = formats::HalfLifeUnit::Minutes,
                 .CalibrationChannel = 1,
                 .StartChannel = 3,
                 .ProductChannel = 4};
        table.SetDecayChannels({2, 3, 4});
        table.Lines[1] = {2.5f, "Precursor", 10};
        table.Lines[2] = {6, "Product", 10};
        run.File.Segments[0].Peaks[1].Amount = 4;
        return run;
    }

    results::StoredRun Load(const SampleRun& run) const { return run.Load(folder.File("Loaded.rfp")); }

    /// The pages of the report at the end of that run.
    QStringList Print(const SampleRun& run, const formats::PrintoutSettings& printout, const QString& name = "Run")
    {
        reports.PrintAfterRun(run.Write(folder.File(name + ".rfp")), printout);
        return PdfPages(folder.File("Reports/" + name + ".rfp.pdf"));
    }

    results::ResultReader reader{user, errors};
    reports::ReportPrinter reports{config, settings, clock, printer, reader, errors};
};

} // namespace dv::test
