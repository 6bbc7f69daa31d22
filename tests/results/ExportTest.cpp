#include "common/ui/DialogOperator.h"
#include "results/ChromatogramExport.h"
#include "support/FakeBoard.h"
#include "support/Rig.h"
#include "support/SampleRuns.h"
#include "support/Windows.h"

#include <QFileDialog>
#include <QLocale>

namespace dv::results {
namespace {

using test::SampleRun;
using testing::ElementsAre;
using Function = SampleRun::Function;

constexpr int HeadingLines = 7;

struct Export : test::Rig, testing::Test {
    Export() { QLocale::setDefault(QLocale::c()); }
    ~Export() override { QLocale::setDefault(QLocale::system()); }

    QStringList Lines(const QString& separator = ",")
    {
        ExportResultFile(sample.Write(path), " ", separator, errors);
        QStringList lines = ReadText("Run0001.csv").split("\r\n");
        EXPECT_EQ(lines.takeLast(), "");
        return lines;
    }
    QStringList Rows(const QString& separator = ",") { return Lines(separator).mid(HeadingLines); }
    void AddRamp(float end)
    {
        sample.Line(0, Function::CompositionMajorPump, method::CompositionLine{{100, 0, 0, 0}})
            .Line(end, Function::CompositionMajorPump, method::CompositionLine{{0, 100, 0, 0}});
    }

    SampleRun sample;
    QString path = folder.File("Run0001.rfp");
};

TEST_F(Export, WritesTheHeadingAndRawSamplesFromEachChannelsStart)
{
    sample.Channel({.Number = 3, .Unit = "°C", .Start = 3, .Length = 8, .Baseline = 1.5f, .Factor = 10})
        .Channel({.Number = 1, .Name = "Gamma", .Start = 1, .Baseline = -2});
    const QStringList lines = Lines();
    EXPECT_THAT(lines.first(HeadingLines),
                ElementsAre("FileName, Run0001.rfp", "Sample," + QString("Batch 42").leftJustified(30),
                            "Date,Monday, 02.03.2026", "Data Points,960,1200", "SliceWidth,500 ms,500 ms", "",
                            "Time [Min],UV [°C],Gamma [mV],Solvent A,Solvent B,Solvent C,Solvent D"));
    const QStringList rows = lines.mid(HeadingLines);
    ASSERT_EQ(rows.size(), 1201);
    EXPECT_EQ(rows[239], "2.992,,-2.000,0.0,0.0,0.0,0.0");
    EXPECT_EQ(rows[240], "3.000,1.500,-2.000,0.0,0.0,0.0,0.0");
    EXPECT_EQ(rows[1199], "10.992,1.500,-2.000,0.0,0.0,0.0,0.0");
    EXPECT_EQ(rows[1200], "11.000,,,0.0,0.0,0.0,0.0");
}

TEST_F(Export, ASlowerChannelSkipsRows)
{
    sample.Channel({.Number = 1, .SliceWidth = 500}).Channel({.Number = 2, .SliceWidth = 200});
    sample.File.Segments[0].SetSamples({1, 2, 3});
    sample.File.Segments[1].SetSamples({7, 8});
    QStringList cells;
    for (const QString& row : Rows())
        cells += row.section(',', 1, 2);
    EXPECT_THAT(cells, ElementsAre("1.000,7.000", ",8.000", ",", "2.000,", ",", "3.000,", ",", ",", ","));
}

TEST_F(Export, TheGradientIsTheSameWhateverPartOfItWasRecorded)
{
    const auto shares = [](const QString& row) { return row.section(',', -4, -3); };
    AddRamp(10);
    sample.Channel({.Length = 20});
    const QStringList whole = Rows();
    const std::pair<int, const char*> figures[] = {
        {1, "0.0,0.0"}, {2, "100.0,0.0"}, {602, "50.0,50.0"}, {1201, "0.1,99.9"}, {1202, "0.0,100.0"}};
    for (const auto& [row, expected] : figures)
        EXPECT_EQ(shares(whole[row - 1]), expected) << row;

    sample.File.Segments.clear();
    sample.Channel({.Start = 2, .Length = 3});
    EXPECT_EQ(Rows().first(360), whole.mid(240, 360));
}

TEST_F(Export, VolumeProgrammingAddsTheVolumeAndTimesTheGradientByTheFlow)
{
    sample.File.Method.Header.ProgrammingMode = formats::ProgrammingMode::Volume;
    sample.Channel({.Start = 1}).Line(0, Function::FlowrateMajorPump, method::FlowLine{2});
    EXPECT_TRUE(Lines()[HeadingLines - 1].startsWith("Time [Min], Vol[ml] ,UV"));
    EXPECT_EQ(Rows()[0], "1.000, 2.000,0.000,0.0,0.0,0.0,0.0");
    AddRamp(20);
    EXPECT_EQ(Rows()[481], "5.008, 10.017,0.000,50.0,50.0,0.0,0.0");
}

TEST_F(Export, TheDecimalSignIsTheUsersUnlessItSeparatesTheCells)
{
    QLocale::setDefault(QLocale(QLocale::German));
    sample.Channel({.Baseline = 1234.5f});
    EXPECT_EQ(Rows(";")[0], "0,000;1234,500;0,0;0,0;0,0;0,0");
    EXPECT_EQ(Rows(",")[0], "0.000,1234.500,0.0,0.0,0.0,0.0");
}

TEST_F(Export, ARunWithoutChannelsOrWithAnAbsurdStartGivesOnlyTheHeading)
{
    EXPECT_EQ(Lines().size(), HeadingLines);
    sample.Channel({.Number = 1}).Channel({.Number = 2, .Start = 1e30f});
    EXPECT_EQ(Lines().size(), HeadingLines);
    EXPECT_EQ(user.Texts.filter("Error while exporting Chromatogram !").size(), 2);
}

TEST_F(Export, TheDialogChoosesFormatAndTarget)
{
    test::FakeBoard board;
    ChromatogramExport exporter(config, folder, board, user, errors);
    SampleRun::Purification().Write(path);
    const QString target = folder.File("out.sli.d") + "/";
    QDir().mkpath(target);
    const auto exportAs = [&](int filter, const QString& file) {
        exporter.ExportChromatogram(path, nullptr);
        user.FileRequests.back().FilterChosen(filter);
        user.Pick(file);
    };

    exportAs(1, target + "de.csv");
    EXPECT_EQ(user.FileRequests[0].FileName, "Run0001");
    EXPECT_TRUE(ReadText(target + "de.csv").startsWith("FileName; Run0001.rfp"));
    exportAs(0, target + "us.csv");
    EXPECT_EQ(user.FileRequests[1].Folder, target);
    EXPECT_TRUE(ReadText(target + "us.csv").startsWith("FileName, Run0001.rfp"));
    exportAs(2, target + "run.1.SLI");
    EXPECT_FALSE(QDir(target).entryList({"run-1*.sli"}).isEmpty());
    EXPECT_TRUE(user.Texts.isEmpty());

    exportAs(2, folder.File("missing/run.sli"));
    EXPECT_TRUE(user.LastText().startsWith("Error while exporting Chromatogram !\r("));
}

TEST_F(Export, InTheRealDialogTheFileTypeAloneDecidesTheFormat)
{
    test::FakeBoard board;
    DialogOperator dialogs;
    ChromatogramExport exporter(config, folder, board, dialogs, errors);
    SampleRun::Purification().Write(path);
    config.FolderPaths[FolderOf::Reconstruction] = ExtractPath(path);
    QWidget window;
    window.show();
    // A letter goes to the next type that begins with it.
    const auto exportAs = [&](const QString& firstLetter) {
        exporter.ExportChromatogram(path, &window);
        QDialog* dialog = window.findChildren<QFileDialog*>().last();
        QTest::keyClicks(&test::Find(*dialog, "fileTypeCombo"), firstLetter);
        dialog->accept();
    };

    exportAs("C");
    EXPECT_TRUE(ReadText("Run0001.csv").startsWith("FileName; Run0001.rfp"));
    QFile::remove(folder.File("Run0001.csv"));
    exportAs("T");
    EXPECT_FALSE(QDir(folder.AppPath).entryList({"Run0001*.sli"}).isEmpty());
}

} // namespace
} // namespace dv::results
