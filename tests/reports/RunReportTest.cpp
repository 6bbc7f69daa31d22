#include "ReportRig.h"
#include "integration/ResultIntegrator.h"
#include "results/AxisScaling.h"
#include "results/ViewLoading.h"
#include "support/FakeBoard.h"

namespace dv::reports {
namespace {

using enum formats::ReportSection;
using test::HasText;
using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

struct RunReportPages : test::ReportRig {
    /// The titles of the charts and sections on each page.
    static QStringList Outline(const QStringList& pages)
    {
        const QRegularExpression title(
            R"(^ *(Chromatogram \w+|\w+ Results|Checklist|Manual Operations|Run Protocol) *$)",
            QRegularExpression::MultilineOption);
        QStringList outline;
        for (const QString& page : pages) {
            QStringList titles;
            for (const QRegularExpressionMatch& match : title.globalMatch(page))
                titles << match.captured(1);
            outline << titles.join(", ");
        }
        return outline;
    }

    static test::SampleRun WithPeaks(test::SampleRun run, int segment, int count)
    {
        run.File.Segments[segment].Peaks.assign(count, {.ApexTime = 6, .Area = 10, .Height = 1});
        return run;
    }
};

TEST_F(RunReportPages, OneJobHoldsEverySectionAndEndsTheDocument)
{
    test::SampleRun run = Synthesis().Protocol(0, "Checklist \"Vial in place\" -> Ok").Protocol(11, "Manual setting");
    run.File.Header.Reintegrated = true;
    run.File.SampleInformation = "Second\r\nelution";
    const QStringList pages = Print(run, Everything(), "Report");

    EXPECT_EQ(Printouts().size(), 1);
    ASSERT_THAT(Outline(pages),
                ElementsAre("Chromatogram UV, Chromatogram Gamma", "Chromatogram Target, Chromatogram Vial",
                            "Integration Results, Synthesis Results, Checklist, Manual Operations, Run Protocol"));
    for (int number = 1; const QString& page : pages) {
        EXPECT_THAT(page.simplified(), AllOf(HasText("Batch Record"), HasText("Report.rfp (Reintegrated)"),
                                             HasText("Purification.tcf"), HasText("Monday, 02.03.2026 , 10:00:00"),
                                             HasText("Second elution"), HasText("Page " + QString::number(number))));
        EXPECT_EQ(page.contains("( End of Document )"), number++ == 3);
    }
    EXPECT_THAT(pages[0], AllOf(HasText("[ min ]"), HasText("[ cps ]"), HasText("Peakstart")));
    EXPECT_THAT(pages[2].simplified(),
                AllOf(HasText("UV 1 Precursor 2.50 600.00"), HasText("45.0 % (decay corrected: 54.4 %)")));
}

TEST_F(RunReportPages, TablesFollowTheChartsWhereThereIsRoom)
{
    test::SampleRun three = test::SampleRun::Purification().Channel({.Number = 9, .Name = "Pressure"});
    formats::PrintoutSettings printout = Printing({Chromatogram, ManualOperations, Checklist});
    const QStringList upright = Print(three, printout, "Three charts");
    EXPECT_THAT(Outline(upright),
                ElementsAre("Chromatogram UV, Chromatogram Gamma", "Chromatogram Pressure, Manual Operations"));
    EXPECT_THAT(upright.last(), HasText("No Manual Operations"));
}

TEST_F(RunReportPages, InLandscapeEachChartHasAPageAndWithoutTablesNoneFollows)
{
    const test::SampleRun three = test::SampleRun::Purification().Channel({.Number = 9, .Name = "Pressure"});
    formats::PrintoutSettings printout = Printing({Chromatogram, ManualOperations});
    printout.Orientation = formats::PageOrientation::Landscape;
    EXPECT_THAT(Outline(Print(three, printout, "Landscape")),
                ElementsAre("Chromatogram UV", "Chromatogram Gamma", "Chromatogram Pressure", "Manual Operations"));
    EXPECT_THAT(Outline(Print(test::SampleRun(), printout, "No channels")), ElementsAre("Manual Operations"));
    EXPECT_EQ(Print(test::SampleRun::Purification(), Printing({Chromatogram}), "Charts alone").size(), 1);
}

TEST_F(RunReportPages, AVolumeMethodHasItsOwnAxisAndNamesItsPeaksByMinutes)
{
    test::SampleRun run;
    run.File.Method.Header.ProgrammingMode = formats::ProgrammingMode::Volume;
    run.Channel({.Peaks = {{5.5f, 100}}})
        .Line(0, test::SampleRun::Function::FlowrateMajorPump, method::FlowLine{2})
        .Window("Product", 10, 12);
    EXPECT_THAT(Print(run, Everything()).first().simplified(), AllOf(HasText("[ ml ]"), HasText("1 Product 5.50")));
}

TEST_F(RunReportPages, AZoomOverSeveralChannelsIsPrintedInTheUnitOfEach)
{
    const results::StoredRun run = Load(test::SampleRun()
                                            .Channel({.Peaks = {{5, 900}}})
                                            .Channel({.Number = 2, .Peaks = {{5, 900}}, .Factor = 10, .Offset = 7}));
    results::ChromatogramView view;
    results::LoadView(results::ViewMode::Print, view, run);
    ASSERT_TRUE(results::ScaleGrafic(results::ViewMode::Reconstruction, view, config));
    view.ZoomTo({4, 100}, {6, 500});
    ASSERT_TRUE(results::ScaleGrafic(results::ViewMode::Reconstruction, view, config));

    reports.PrintReport(run, view, Printing({Chromatogram}));
    EXPECT_EQ(reports.ReportPrintout(), Printing({Chromatogram})) << "what the method listing takes its logo from";
    EXPECT_THAT(test::PdfPages(Printouts().at(0)).first().simplified(),
                AllOf(HasText("500 400 300 200 100 4.00"), HasText("5007 4007 3007 2007 1007 4.00")));
}

TEST_F(RunReportPages, ABreakBehindAChannelLosesNoneOfTheNext)
{
    const test::SampleRun run =
        test::SampleRun().Channel({}).Channel({.Number = 5, .Peaks = {{2, 77}}, .Name = "Gamma"});
    const QStringList pages = Print(WithPeaks(run, 0, 46), Printing({IntegrationResults}), "Full page");
    ASSERT_THAT(Outline(pages), ElementsAre("Integration Results", "Integration Results"));
    EXPECT_THAT(pages[0].simplified(), HasText(" 46 - 6.00"));
    EXPECT_THAT(pages[1].simplified(), HasText("Gamma 1 - 2.00 77.00"));
}

TEST_F(RunReportPages, TheSynthesisStartsANewPageWhenItsYieldWouldNotFit)
{
    const formats::PrintoutSettings printout = Printing({IntegrationResults, SynthesisResults});
    EXPECT_THAT(Outline(Print(WithPeaks(Synthesis(), 0, 31), printout, "Yield fits")),
                ElementsAre("Integration Results, Synthesis Results"));
    EXPECT_THAT(Outline(Print(WithPeaks(Synthesis(), 0, 32), printout)),
                ElementsAre("Integration Results", "Synthesis Results"));
}

TEST_F(RunReportPages, LongProtocolsAndLongTextsLoseNothing)
{
    test::SampleRun run;
    run.Channel({.Peaks = {{5, 900000}}, .Name = QString(50, 'W'), .Unit = "counts per second"})
        .Window("A peak window with a name as long as it may be: 50", 4, 6);
    run.File.SampleInformation = QString("Sample text. ").repeated(70).toStdString();
    for (int line = 1; line <= 120; ++line)
        run.Protocol(0, "Entry " + std::to_string(line) + " " + std::string(line % 20 ? line % 80 : 85, 'M') + "!");
    formats::PrintoutSettings printout = Everything();
    printout.Headline = QString("Long headline ").repeated(7).toStdString();
    printout.Orientation = formats::PageOrientation::Landscape;

    const QString text = Print(run, printout, "Long texts").join(' ');
    qsizetype at = 0;
    for (int line = 1; line <= 120; ++line)
        ASSERT_GE(at = text.indexOf(QRegularExpression(QString("Entry %1\\b").arg(line)), at), 0) << line;
    EXPECT_EQ(text.count("Entry"), 120);
    EXPECT_EQ(text.count('!'), 120);
}

TEST_F(RunReportPages, AFailureIsReportedAndPrintsNothing)
{
    reports.PrintAfterRun(Write("Damaged.rfp", "no result"), Everything());
    EXPECT_THAT(user.LastText(), HasText("Error while Loading Resultfile"));

    formats::PrintoutSettings printout = Everything();
    printout.HeaderLogo = Write("Logo.bmp", "no picture").toStdString();
    reports.PrintAfterRun(Synthesis().Write(folder.File("Run.rfp")), printout);
    EXPECT_THAT(user.LastText(), HasText("Printer Error"));
    EXPECT_THAT(LoggedErrors(), HasText("ModResultFile - PrintReport"));
    EXPECT_THAT(Printouts(), IsEmpty());
}

TEST_F(RunReportPages, AFullTableSaysHowManyPeaksItLeftOut)
{
    const QString path = test::SampleRun::Train(PeakTableRoom + 11).Write(folder.File("Train.rfp"));
    test::FakeBoard board;
    ASSERT_TRUE(integration::ResultIntegrator(settings, config, board, errors).IntegrateResultfile(path, 1));
    reports.PrintAfterRun(path, Printing({IntegrationResults}));

    const QStringList pages = test::PdfPages(folder.File("Reports/Train.rfp.pdf"));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_THAT(pages.last().simplified(), AllOf(HasText(QString(" %1 Train 62.00 ").arg(PeakTableRoom)),
                                                 HasText("The peak table is full: 11 peaks were left out.")));
    for (const QString& page : pages.first(pages.size() - 1))
        EXPECT_THAT(page.simplified(), Not(HasText("left out")));
}

} // namespace
} // namespace dv::reports
