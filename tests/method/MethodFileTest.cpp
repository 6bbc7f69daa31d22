#include "method/MethodFile.h"
#include "formats/ControlFile.h"
#include "formats/ResultFile.h"
#include "method/Import.h"
#include "method/LineParameters.h"
#include "method/Quantification.h"
#include "support/Rig.h"

#include <gtest/gtest.h>

namespace dv::method {
namespace {

using enum TimeTableFunction;
using formats::ReportOption;

struct MethodFiles : testing::Test, test::Rig {
    MethodFiles() { ClearTimeTable(method, config.PrintOptions, clock.Now()); }

    QString Store(const QString& name, const std::string& bytes) const
    {
        return Write(name, QByteArray::fromStdString(bytes));
    }

    QString StoreAsVersion(float version) const
    {
        return Store("Old.tcf", formats::EncodeControlFile(method)->replace(0, 4, formats::Encode(version)));
    }

    void Save(const QString& path, MethodSaver::Dialog dialog = MethodSaver::Dialog::WhenUnnamed)
    {
        saved.reset();
        saver.SaveTimeControlFile(method, path, {}, dialog, nullptr, [this](const QString& file) { saved = file; });
    }

    Method method;
    MethodSaver saver{config, folder, user, errors};
    std::optional<QString> saved;
};

TEST_F(MethodFiles, ANewMethodIsNeitherValidatedNorCalibrated)
{
    method.Header.Validated = method.Header.HoldStopsFlow = true;
    method.Quantification.LineCount = 2;
    config.PrintOptions.Set(ReportOption::AutomaticReportPrinting, true);
    config.PrintOptions.Set(ReportOption::Monochrome, true);

    ClearTimeTable(method, config.PrintOptions, clock.Now());
    EXPECT_FALSE(method.Header.Validated);
    EXPECT_TRUE(method.Header.HoldStopsFlow);
    EXPECT_EQ(method.Quantification.LineCount, 0);
    EXPECT_FALSE(method.Printout.Has(ReportOption::AutomaticReportPrinting));
    EXPECT_TRUE(method.Printout.Has(ReportOption::Monochrome));
}

TEST_F(MethodFiles, SavingAsksForAFileOnlyWhenItMust)
{
    const QString path = folder.File("Prep.tcf");
    Save("");
    user.Pick(QStringList());
    EXPECT_EQ(saved, "");
    EXPECT_TRUE(config.EditorFileHistory.isEmpty());

    Save("");
    user.Pick(path);
    EXPECT_EQ(saved, path);
    EXPECT_EQ(config.EditorFileHistory, QStringList{path});
    EXPECT_EQ(config.FolderPaths[FolderOf::Editor], folder.AppPath + "/");

    method.Lines = {MakeLine(1, StopAll)};
    Save(path);
    EXPECT_EQ(ReadMethodFile(path, {})->Method.Lines.size(), 1u);
    Save(path, MethodSaver::Dialog::Always);
    EXPECT_EQ(saved, std::nullopt);
}

TEST_F(MethodFiles, ARefusedOrFailedSaveChangesNothing)
{
    const QString path = Store("Prep.tcf", "old");
    method.Header.ResultFileNaming.AutoIncrement = false;
    Save(path);
    EXPECT_EQ(saved, "");
    EXPECT_TRUE(user.LastText().startsWith("The Resultfile for this run has no name !"));

    method.Header.ResultFileNaming.AutoIncrement = true;
    std::filesystem::permissions(ToPath(path), std::filesystem::perms::owner_read);
    Save(path);
    EXPECT_EQ(saved, "");
    EXPECT_TRUE(user.LastText().startsWith("Error while saving Time Control File !"));
    EXPECT_EQ(ReadText("Prep.tcf"), "old");
    EXPECT_TRUE(config.EditorFileHistory.isEmpty());
}

TEST_F(MethodFiles, ReadingKnowsResultFilesAndVersions)
{
    const formats::PrintoutSettings fallback{.Headline = "From the setup"};
    EXPECT_EQ(ReadMethodFile(StoreAsVersion(5.05f), fallback)->Method.Printout, fallback);

    ReportLoadFailure(ReadMethodFile(StoreAsVersion(4.99f), fallback).Error(), user, errors);
    EXPECT_EQ(user.LastText(), "Wrong Version of DrovaneView Time Control File !");
    EXPECT_EQ(LoggedErrors(), "");
    ReportLoadFailure(ReadMethodFile(Store("Empty.tcf", ""), fallback).Error(), user, errors);
    EXPECT_TRUE(LoggedErrors().contains("ModDrovaneView - LoadControlFile"));

    method.Lines = {MakeLine(0, None), MakeLine(1, StopAll)};
    method.Quantification.LineCount = 101;
    const auto bytes = formats::EncodeResultFile({.MethodFileTitle = "Prep.tcf", .Method = method});
    StoredMethod stored = *ReadMethodFile(Store("Run.RFP", *bytes), fallback);
    EXPECT_EQ(stored.Title, "Prep.tcf");
    EXPECT_TRUE(stored.FromResultFile && stored.Method == method);
    TidyForEditing(stored.Method);
    EXPECT_EQ(stored.Method.Lines.size(), 1u);
    EXPECT_EQ(stored.Method.Quantification.LineCount, 0);

    method.Lines[1].Position = std::numeric_limits<float>::infinity();
    const auto endless = formats::EncodeResultFile({.MethodFileTitle = "Prep.tcf", .Method = method});
    const auto refused = ReadMethodFile(Store("Endless.rfp", *endless), fallback);
    ASSERT_FALSE(refused) << "its method would never get past that line";
    EXPECT_EQ(refused.Error().Description, "Invalid position in line 2");
}

TEST_F(MethodFiles, ResultNamesJoinTheirParts)
{
    method.Header.SampleInfo = "a/b\\c";
    method.Header.ResultFileNaming = {.PartCount = 6, .Parts = {0, 5, 4, 2, 6, 7, 8}, .AutoIncrement = true};
    const NameSources sources{"Prep.tcf", "Ann ", clock.Now()};
    EXPECT_EQ(PreviewResultName(method.Header, sources), "a_b_c_Prep_Ann_Vial001_Inj1_02.03.2026_10h00min_0001");
    method.Header.ResultFileNaming.AutoIncrement = false;
    EXPECT_EQ(ResultNameStem(method.Header, sources), "a_b_c_Prep_Ann_Vial000_Inj0_02.03.2026_10h00min");

    // No character of a name can start a line of its own in the audit trail, nor hide in the file system.
    method.Header.ResultFileNaming = {.PartCount = 1, .Parts = {0, 1}, .AutoIncrement = true};
    method.Header.ResultFileNaming.UserDefinedName = "Res\r\n12:00:00 - FORGED\tX\x7f\x1b";
    EXPECT_EQ(ResultNameStem(method.Header, sources), "Res__12:00:00 - FORGED_X___");
}

TEST_F(MethodFiles, AnImportTakesOnlyItsPartAndConvertsPositions)
{
    const Method source{.Header = {.Comment = "Rinse", .ProgrammingMode = ProgrammingMode::Volume},
                        .Lines = {MakeLine(0, FlowrateMajorPump, FlowLine{2}),
                                  MakeLine(2, Threshold, ThresholdLine{.End = 8}), MakeLine(4, UvAutozero)},
                        .PeakWindows = {{.StartPosition = 6}}};
    method.Lines = {MakeLine(0, FlowrateMajorPump, FlowLine{1}), MakeLine(9, StopAll)};
    const QString path = Store("Rinse.tcf", *formats::EncodeControlFile(source));

    ASSERT_TRUE(ImportTimeTablePart(method, path, MethodPart::Functions, user, errors));
    EXPECT_TRUE(method.Lines == (std::vector{source.Lines[0], MakeLine(2, UvAutozero), MakeLine(9, StopAll)}));
    EXPECT_TRUE(method.PeakWindows.empty() && method.Header.Comment.IsEmpty());

    for (const MethodPart part : {MethodPart::Thresholds, MethodPart::Sampling, MethodPart::Information})
        ASSERT_TRUE(ImportPart(method, source, part));
    EXPECT_EQ(ParametersOf<ThresholdLine>(method.Lines.at(1)).End, 4);
    EXPECT_EQ(method.PeakWindows.at(0).StartPosition, 3);
    EXPECT_EQ(method.Header.Comment.Text(), "Rinse");
    ASSERT_TRUE(ImportPart(method, source, MethodPart::Options));
    EXPECT_EQ(method.Lines.back().Position, 18);

    method.Lines.resize(formats::MaxLines);
    const Method full = method;
    EXPECT_FALSE(ImportTimeTablePart(method, path, MethodPart::Thresholds, user, errors));
    EXPECT_EQ(user.LastText(), "Can not import Time Control Part, too many lines!");
    EXPECT_FALSE(ImportTimeTablePart(method, folder.File("None.tcf"), MethodPart::Sampling, user, errors));
    EXPECT_TRUE(user.LastText().startsWith("Error while importing Time Control Part!"));
    EXPECT_TRUE(method == full);
}

TEST_F(MethodFiles, CalibrationLinesStaySortedAndWithinTheTable)
{
    QuantificationTable table;
    for (int time = 10; time >= 1; --time)
        EXPECT_EQ(SetQuantificationLine(table, {"Peak", QString::number(time), "5", "1"}, NoLine), 0);
    EXPECT_EQ(SetQuantificationLine(table, {}, NoLine), std::nullopt);
    EXPECT_EQ(SetQuantificationLine(table, {}, 10), std::nullopt);
    EXPECT_EQ(SetQuantificationLine(table, {"Moved", "3,5", "5", "1"}, 0), 2);
    EXPECT_TRUE(DeleteQuantificationLine(table, 0));
    EXPECT_FALSE(DeleteQuantificationLine(table, 9));
    EXPECT_EQ(table.UsedLines()[1].PeakName.Text(), "Moved");
}

TEST_F(MethodFiles, CalibrationMatchesApexesWithoutTheStartTime)
{
    QuantificationTable table;
    for (const char* time : {"2", "8", "32"})
        SetQuantificationLine(table, {"Peak", time, "25", "10"}, NoLine);
    const std::vector<formats::PeakResultEntry> peaks = {{.ApexTime = 2, .Area = 1},
                                                         {.ApexTime = 2.5f, .Area = 4},
                                                         {.ApexTime = 6, .Area = 5},
                                                         {.ApexTime = 32, .Area = 0}};
    const formats::ResultFile run{
        .Segments = {{.Header = {.Channel = 3, .Name = "Gamma"}},
                     {.Header = {.Channel = 2}, .Peaks = std::vector<formats::PeakResultEntry>(11, peaks[0])},
                     {.Header = {.Channel = 1, .StartTime = 1}, .Peaks = peaks}}};
    const QString path = Store("Standard.rfp", *formats::EncodeResultFile(run));

    const QuantificationTable before = table;
    for (const auto& [file, channel] : {std::pair{QString(), 1}, {path, 2}, {path, 3}, {path + "x", 1}})
        EXPECT_FALSE(Calibrate(table, file, channel, user, errors));
    EXPECT_EQ(user.Beeps, 1);
    EXPECT_EQ(user.Texts.mid(0, 2), (QStringList{"Too many Peaks found !", "No Peaks found in Channel \"Gamma\"!"}));
    EXPECT_TRUE(LoggedErrors().contains("ModTTEditor - Calibrate"));
    EXPECT_TRUE(table == before);

    EXPECT_TRUE(Calibrate(table, path, 1, user, errors));
    EXPECT_EQ((std::array{table.Lines[1].Response, table.Lines[2].Response, table.Lines[3].Response}),
              (std::array{2.5f, 1.0f, 1.0f}));
}

} // namespace
} // namespace dv::method
