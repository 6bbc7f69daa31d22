#include "ReportRig.h"
#include "reports/ReportRows.h"
#include "reports/Synthesis.h"

namespace dv::reports {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ReportNumbers : test::ReportRig {
    static QStringList Joined(const ReportTable& table)
    {
        QStringList rows;
        for (const ReportRow& row : table.Rows)
            rows << row.Cells.join('|') + (row.Emphasis ? " bold" : "") + (row.EndsGroup ? " rule" : "");
        return rows;
    }

    static QStringList Summary(const results::StoredRun& run)
    {
        QStringList values;
        for (const SummaryRow& row : ActivitySummary(run, MatchQuantification(run)))
            values << row.Value;
        return values;
    }
};

TEST_F(ReportNumbers, PeaksAreInRunTimeWithScaledHeightsAndSignedRawAreas)
{
    test::SampleRun run;
    run.Channel({.Number = 5, .Name = "Gamma"})
        .Channel({.Number = 1, .Start = 2, .Factor = 2, .Offset = 1})
        .Channel({.Number = 7, .Peaks = {{1, 1}}})
        .Window("Product", 5, 6);
    run.File.Segments[0].Peaks = {{.ApexTime = 1, .Area = 8, .Height = 3}, {.ApexTime = 6, .Area = -8, .Height = -3}};
    run.File.Segments[1].Peaks = {{.ApexTime = 3, .Area = 300, .Height = 10}, {.ApexTime = 5, .Area = -100}};

    EXPECT_THAT(Joined(IntegrationRows(Load(run), {1, 2, 5})),
                ElementsAre("UV|1|Product|5.00|21.00|300.00|150.00", "|2|-|7.00|1.00|-100.00|-50.00 rule",
                            "Gamma|1|-|1.00|3.00|8.00|-", "|2|Product|6.00|-3.00|-8.00|-"));
}

TEST_F(ReportNumbers, EachQuantificationLineTakesTheNextPeaksInItsWindow)
{
    test::SampleRun run;
    run.Channel({.Number = 1, .Start = 2}).Channel({.Number = 16, .Start = 1});
    run.File.Segments[0].Peaks = {{.ApexTime = 4.5f, .Area = 100, .Amount = 2}, {.ApexTime = 5.1f, .Area = 50}};
    run.File.Segments[1].Peaks = {{.ApexTime = 5.4f, .Area = 1}, {.ApexTime = 6.5f, .Area = 7500}};
    formats::QuantificationTable& table = run.File.Method.Quantification;
    table = {.LineCount = 3, .CalibrationChannel = 1, .StartChannel = 3, .ProductChannel = 4};
    table.SetDecayChannels({3, 4, 16});
    table.Lines[1] = {5, "On the bounds", 10};
    table.Lines[2] = {5, "Overlapping", 10};
    table.Lines[3] = {9, "Missing", 10};

    QStringList rows;
    for (const QStringList& cells : SynthesisRows(MatchQuantification(Load(run))))
        rows << cells.join('|');
    EXPECT_THAT(rows, ElementsAre("1|On the bounds|4.50|100.00|5.50|7.50|2.00", "2|Overlapping|5.10|50.00|0.00|0.00|-",
                                  "3|Missing|0.00|0.00|0.00|0.00|-", "|||150.00||7.50|2.00"));

    run.File.Segments[1].Peaks.clear();
    EXPECT_THAT(MatchQuantification(Load(run)).Lines, IsEmpty());
}

TEST_F(ReportNumbers, SummaryHasActivitiesTimesAndSpecificActivityOfTheLastLine)
{
    test::SampleRun run = Synthesis();
    run.File.Segments[0].Peaks[0].Amount = 100;
    run.File.Segments[1].Peaks[1].Area = 21000;
    run.File.StartActivityTime = Date::From({2026, 3, 2, 10, 0, 7});
    EXPECT_THAT(Summary(Load(run)),
                ElementsAre("10.000 GBq  (measured at 10:00:00)", "4.500 GBq  (measured at 10:30:00)", "5.250",
                            "45.0 % (decay corrected: 54.4 %)"));

    run.File.ProductActivityTime = Date::From({2026, 3, 2, 10, 41, 0});
    run.File.Segments[0].Peaks[1].Amount = 0;
    EXPECT_THAT(Summary(Load(run)).first(3),
                ElementsAre("10.000 GBq  (measured at 10:00:07)", "4.500 GBq  (measured at 10:41:00)", "-"));

    run.File.Segments.pop_back();
    EXPECT_THAT(Summary(Load(run)), IsEmpty());
}

TEST_F(ReportNumbers, YieldIsCorrectedOnlyWhereTheDecayIsKnown)
{
    using enum formats::HalfLifeUnit;
    const QString corrected = "45.0 % (decay corrected: 54.4 %)", plain = "45.0 %";
    const struct {
        float HalfLife;
        formats::HalfLifeUnit Unit;
        formats::ChannelSet Marked;
        QString Yield;
    } cases[] = {
        {6600, Seconds, {4}, corrected},
        {110 / 60.0f, Hours, {4, 16}, corrected},
        {110 / 525960.0f, Years, {4}, corrected},
        {110, Minutes, {2, 3}, plain},
        {0, Minutes, {4}, plain},
        {0.001f, Seconds, {4}, plain},
        {110, formats::HalfLifeUnit{4}, {4}, plain},
    };
    results::StoredRun run = Load(Synthesis());
    for (const auto& each : cases) {
        run.Method.Quantification.HalfLife = each.HalfLife;
        run.Method.Quantification.HalfLifeUnit = each.Unit;
        run.Method.Quantification.SetDecayChannels(each.Marked);
        EXPECT_EQ(Summary(run).last(), each.Yield) << "case " << &each - cases;
    }
}

TEST_F(ReportNumbers, ProtocolLinesGoIntoTheirTables)
{
    const results::StoredRun run = Load(test::SampleRun()
                                            .Protocol(0, "Hold (Manual)")
                                            .Protocol(1, "Valve 1 (manual setting)")
                                            .Protocol(2, "Checklist \"Manual valve\" -> Ok")
                                            .Protocol(3, "Pump on Manual"));
    EXPECT_THAT(Joined(ChecklistRows(run)), ElementsAre("10:02:00|Checklist \"Manual valve\" -> Ok"));
    EXPECT_THAT(Joined(ManualOperationRows(run)),
                ElementsAre("10:01:00|Valve 1 (manual setting)", "10:02:00|Checklist \"Manual valve\" -> Ok",
                            "10:03:00|Pump on Manual"));
    EXPECT_THAT(Joined(RunProtocolRows(run)),
                ElementsAre("10:00:00|Hold (Manual) bold", "10:01:00|Valve 1 (manual setting)",
                            "10:03:00|Pump on Manual bold"));
}

} // namespace
} // namespace dv::reports
