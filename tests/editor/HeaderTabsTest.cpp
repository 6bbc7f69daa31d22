#include "EditorRig.h"
#include "formats/ResultFile.h"

#include <QFontDialog>
#include <QTest>

namespace dv::editor {
namespace {

using HeaderTabsTest = EditorRig;

TEST_F(HeaderTabsTest, EveryFieldMarksTheMethodAndReachesTheFile)
{
    using formats::ReportOption;
    const std::vector<std::pair<Entry, std::function<void(Method&)>>> cases{
        {{"txtAuthor", " Marie "}, [](Method& m) { m.Header.Author = "Marie"; }},
        {{"txtComment", "Säule neu"}, [](Method& m) { m.Header.Comment = "Säule neu"; }},
        {{"txtSolvInfo(4)", "Water"}, [](Method& m) { m.Header.SolventInfo[4] = "Water"; }},
        {{"txtColumnInfo", "C18"}, [](Method& m) { m.Header.ColumnInfo = "C18"; }},
        {{"txtSampleInfo", "Crude"}, [](Method& m) { m.Header.SampleInfo = "Crude"; }},
        {{"EdTimeUnit(2)"}, [](Method& m) { m.Header.TimeUnit = formats::TimeUnit::Hours; }},
        {{"EdVolumeUnit(0)"}, [](Method& m) { m.Header.VolumeUnit = formats::VolumeUnit::Microlitres; }},
        {{"EdColumnUnit(2)"}, [](Method& m) { m.Header.ColumnVolumeUnit = formats::VolumeUnit::Litres; }},
        {{"txtColumnVolume", "2,5"}, [](Method& m) { m.Header.ColumnVolume = 2500; }},
        {{"PumpOption(0)"}, [](Method& m) { m.Header.StartPumpsOnLoad = true; }},
        {{"PumpOption(1)"}, [](Method& m) { m.Header.HoldStopsFlow = true; }},
        {{"chkSamplingControl(0)"}, [](Method& m) { m.Header.DisablePeaksampling = true; }},
        {{"chkSamplingControl(1)"}, [](Method& m) { m.Header.DisableThresholds = true; }},
        {{"chkAutomaticPrint"}, [](Method& m) { m.Header.AutomaticPrint = true; }},
        {{"txtUserDefinedName", "FDG"}, [](Method& m) { m.Header.ResultFileNaming.UserDefinedName = "FDG"; }},
        {{"chkPrintContent(6)"}, [](Method& m) { m.Printout.PrintContent[6] = !m.Printout.PrintContent[6]; }},
        {{"chkPrintOption(1)"}, [](Method& m) { m.Printout.Set(ReportOption::AutomaticReportPrinting, true); }},
        {{"optOrientation(2)"}, [](Method& m) { m.Printout.Orientation = formats::PageOrientation::Landscape; }},
        {{"txtHeadline", " Batch"}, [](Method& m) { m.Printout.Headline = "Batch"; }},
        {{"updDrawWidth", "0.7"}, [](Method& m) { m.Printout.DrawWidth = 0.7f; }},
        {{"txtHalftime", "109,77"}, [](Method& m) { m.Quantification.HalfLife = 109.77f; }},
        {{"cboDimension", 1}, [](Method& m) { m.Quantification.HalfLifeUnit = formats::HalfLifeUnit::Minutes; }},
        {{"txtRTime(1)", "0.5"}, [](Method& m) { m.Quantification.ReferenceAreaStart = 0.5f; }},
        {{"txtRTime(2)", "1.5"}, [](Method& m) { m.Quantification.ReferenceAreaEnd = 1.5f; }},
        {{"chkChannel(16)"}, [](Method& m) { m.Quantification.ChannelMask = -32768; }},
        {{"Startopt(2)"}, [](Method& m) { m.Quantification.StartChannel = 2; }},
        {{"Prodopt(16)"}, [](Method& m) { m.Quantification.ProductChannel = 16; }},
    };
    Method expected = NewMethod();
    expected.Printout.Orientation = formats::PageOrientation::Portrait;
    Load(expected);
    for (const auto& [entry, change] : cases) {
        SCOPED_TRACE(entry.Control.toStdString());
        Enter({entry});
        EXPECT_TRUE(document.IsModified());
        Click("MSaveControlFile");
        change(expected);
        ASSERT_TRUE(Stored("Loaded.tcf") == expected);
    }

    // Showing a method changes nothing in it, however its numbers are rounded on the screen.
    expected.Header.ColumnVolume = 2.4f;
    expected.Quantification.HalfLife = 109.7712f;
    Reopen();
    Load(expected);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(Text("txtColumnVolume") + "|" + Text("txtHalftime") + "|" + Text("txtComment"), "0.002|109.77|Säule neu");
    EXPECT_TRUE(IsChecked("chkChannel(16)") && IsChecked("Startopt(2)") && IsChecked("PumpOption(1)"));
    Click("MSaveControlFile");
    EXPECT_TRUE(Stored("Loaded.tcf") == expected);
}

TEST_F(HeaderTabsTest, TheModeAndTheColumnVolumeTakeEffectAtOnce)
{
    Load(NewMethod({Flow(0, 2), Note(5, "x")}));
    Enter({{"grdTimeTable", 1}, {"EdProgModeOption(2)"}});
    EXPECT_EQ(edited.Lines[1].Position, 10);
    Type("txtColumnVolume", "5");
    EXPECT_EQ(ParseNumber(Text("txtTime(0)")), 2);
    EXPECT_EQ(ParseNumber(Rows("grdTimeTable")[1].section('|', 1, 1)), 2);
    Insert(Function::StopAll, "3");
    EXPECT_EQ(edited.Lines[2].Position, 15);

    ShowTab("Options");
    Enter({{"txtColumnLength", "25"}, {"ColVolCalculate"}});
    EXPECT_EQ(Focus(), "txtColumnDiameter");
    Enter({{"txtColumnDiameter", "5"}, {"ColVolCalculate"}, {"EdColumnUnit(2)"}});
    EXPECT_FLOAT_EQ(edited.Header.ColumnVolume, 490.87384f);
    EXPECT_EQ(Text("txtColumnVolume"), "0.491");
}

TEST_F(HeaderTabsTest, NamePartsStandInTheOrderOfTicking)
{
    Enter({{"txtAuthor", "Lab1"}, {"ResultFilePart(7)"}});
    QTest::keyClick(&test::Find(window, "ResultFilePart(3)"), Qt::Key_Space);
    EXPECT_EQ(Text("lblResultFileExample"), "\" 02.03.2026_Lab1_0001.rfp \"");
    Enter({{"ResultFilePart(7)"}, {"IncrementCheck"}});
    EXPECT_EQ(Text("lblResultFileExample"), "\" Lab1.rfp \"");

    Method foreign = NewMethod();
    foreign.Header.ResultFileNaming.PartCount = 10;
    foreign.Header.ResultFileNaming.Parts.fill(3);
    Load(foreign);
    user.Reply(Answer::No);
    Click("ResultFilePart(1)");
    EXPECT_EQ(user.Beeps, 1);
    EXPECT_EQ(edited.Header.ResultFileNaming.PartCount, 0);
    EXPECT_FALSE(IsChecked("ResultFilePart(1)") || IsChecked("ResultFilePart(3)"));
}

TEST_F(HeaderTabsTest, ChecklistItemsAreEditedAndReordered)
{
    ShowTab("Checklist");
    Enter({{"txtRequirement", "   "}, {"cmdInsertRequirement"}, {"cmdDeleteRequirement"}});
    Enter({{"txtRequirement", " Column "}, {"cmdOverwriteRequirement"}});
    EXPECT_EQ(user.Beeps, 3);
    Enter({{"cmdInsertRequirement"}, {"txtRequirement", "Vial"}, {"cmdInsertRequirement"}});
    Enter({{"cboChecklistType", 1}, {"txtRequirement", "Lot"}, {"cmdInsertRequirement"}});
    SaveAs("List.tcf");

    DragRow("grdChecklist", 2, 0);
    EXPECT_TRUE(document.IsModified());
    Enter({{"grdChecklist", 2}, {"txtRequirement", "Waste"}, {"cmdOverwriteRequirement"}});
    Enter({{"grdChecklist", 1}, {"cmdDeleteRequirement"}});
    EXPECT_THAT(Rows("grdChecklist"), ElementsAre("User Input|Lot", "Check Box|Waste"));
    EXPECT_EQ(edited.Checklist.size(), 2u);
}

TEST_F(HeaderTabsTest, ALogoNeedsItsExactSizeAndAFontIsTakenByName)
{
    const auto offer = [this](const QString& name, int width) {
        QImage picture(width, 42, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        picture.save(folder.File(name), "BMP");
        Click("cmdSelectHeaderLogo");
        user.Pick(folder.File(name));
    };
    offer("LOGO.BMP", 154);
    offer("wide.bmp", 155);
    EXPECT_THAT(user.Texts, ElementsAre("Picture size has to be 154 x 42 Pixel!"));
    EXPECT_EQ(ToQString(edited.Printout.HeaderLogo), folder.File("LOGO.BMP"));

    Click("cmdSelectFont");
    emit window.findChild<QFontDialog*>()->fontSelected(QFont("DejaVu Serif"));
    EXPECT_EQ(edited.Printout.FontName.Text(), "DejaVu Serif");
}

struct ActivityTest : EditorRig {
    void AddLine(const QString& name, const QString& time)
    {
        Enter({{"tName", name}, {"trTime", time}, {"tProz", "10"}, {"tAmount", "6"}, {"cmdInsertQuantificationLine"}});
    }

    void OpenRun(const std::vector<int>& channels)
    {
        formats::ResultFile run;
        for (const int channel : channels) {
            formats::ResultSegment& segment = run.Segments.emplace_back();
            segment.Header = {.Channel = static_cast<std::int16_t>(channel),
                              .Name = "Detector " + std::to_string(channel),
                              .SliceWidth = 500,
                              .StartTime = 3};
            segment.Peaks = {{.ApexTime = 4, .Area = static_cast<float>(channel)}};
        }
        Click("cmdOpenResultFile");
        user.Pick(Write("Run.rfp", QByteArray::fromStdString(*formats::EncodeResultFile(run))));
    }
};

TEST_F(ActivityTest, CalibrationUsesTheNamedChannelAndKeepsTypedFields)
{
    Type("txtHalftime", "20.4");
    AddLine("Product", "4");
    AddLine("Fluoride", "2");
    OpenRun({12, 3});
    EXPECT_THAT(Rows("CboChannel"), ElementsAre("Detector 3", "Detector 12"));
    Enter({{"CboChannel", 1}, {"cmdCalibrate"}});
    EXPECT_THAT(Rows("grdQuantification"),
                ElementsAre("1|Fluoride|2.00|10|6.0000|1.0000e+00", "2|Product|4.00|10|6.0000|5.0000e-01"));
    EXPECT_EQ(Text("txtHalftime"), "20.4");

    OpenRun({});
    Click("cmdOpenResultFile");
    user.Pick(Write("Cut.rfp", "short"));
    EXPECT_EQ(user.Texts[0], "ResultFile has no Data !");
    EXPECT_TRUE(user.LastText().startsWith("Error while Loading Resultfile"));
    EXPECT_EQ(Text("lblResultFile") + "|" + Text("CboChannel"), "Run.rfp|Detector 12");

    Load(edited);
    user.Reply(Answer::No);
    Click("cmdCalibrate");
    EXPECT_THAT(Rows("CboChannel"), IsEmpty());
    EXPECT_EQ(user.Beeps, 1);
}

TEST_F(ActivityTest, LinesAreLimitedAndNeedAChosenRow)
{
    Enter({{"tName", "Alone"}, {"cmdInsertQuantificationLine"}, {"cmdOverwriteQuantificationLine"}});
    Click("cmdDeleteQuantificationLine");
    EXPECT_EQ(user.Beeps, 2);
    EXPECT_FALSE(document.IsModified());

    for (int line = 1; line <= formats::MaxQuantificationLines + 1; ++line)
        AddLine("P" + QString::number(line), QString::number(line));
    EXPECT_THAT(user.Texts, ElementsAre("The maximum are 10 calibrations"));
    Enter({{"grdQuantification", 0}, {"trTime", "2.5"}, {"cmdOverwriteQuantificationLine"}});
    Enter({{"grdQuantification", 0}, {"cmdDeleteQuantificationLine"}});
    EXPECT_EQ(edited.Quantification.LineCount, 9);
    EXPECT_TRUE(Rows("grdQuantification")[0].startsWith("1|P1|2.50"));
}

} // namespace
} // namespace dv::editor
