#include "editor/MethodPrinter.h"

#include "method/Events.h"
#include "results/AxisScaling.h"
#include "results/ViewLoading.h"
#include "support/Held.h"
#include "support/Rig.h"
#include "support/SampleRuns.h"

#include <QProcess>
#include <QRegularExpression>

namespace dv::editor {
namespace {

using namespace method;
using enum TimeTableFunction;
using test::HasText;
using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// The words of a PDF that cover another one or leave `frame`, which is in fractions of the sheet.
QStringList MisplacedWords(const QString& path, const QRectF& frame)
{
    constexpr double Touch = 1;
    QProcess reader;
    reader.start("pdftotext", {"-bbox", path, "-"});
    reader.waitForFinished(-1);
    const QRegularExpression sheet(R"re(width="(.+?)" height="(.+?)")re"),
        word(R"re(xMin="(.+?)" yMin="(.+?)" xMax="(.+?)" yMax="(.+?)">(.*?)<)re");
    const QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split("<page ").mid(1);
    QStringList misplaced;
    if (pages.isEmpty())
        misplaced << "unreadable";
    for (const QString& page : pages) {
        const QRegularExpressionMatch size = sheet.match(page);
        const QRectF room =
            QTransform::fromScale(size.captured(1).toDouble(), size.captured(2).toDouble()).mapRect(frame);
        std::vector<QRectF> boxes;
        for (const QRegularExpressionMatch& found : word.globalMatch(page)) {
            const auto at = [&found](int index) { return found.captured(index).toDouble(); };
            const QRectF box(QPointF(at(1) + Touch, at(2) + Touch), QPointF(at(3) - Touch, at(4) - Touch));
            if (!box.isValid())
                continue;
            if (!room.contains(box) || std::ranges::any_of(boxes, [&](QRectF other) { return other.intersects(box); }))
                misplaced << found.captured(5);
            boxes.push_back(box);
        }
    }
    return misplaced;
}

TimeTableLine ThresholdWith(int events, float start = 4, float level = 300)
{
    TimeTableLine line =
        MakeLine(start, Threshold, ThresholdLine{start + 3, {SignalKind::Channel, 2}, level, 0, "Gamma"});
    const std::vector list(events, ToThresholdEvent(EventAction::OnValve(70, 2)));
    line.OverEvents.SetEvents(list);
    line.UnderEvents.SetEvents(list);
    return line;
}

struct MethodPrinting : testing::Test, test::Rig {
    MethodPrinting()
    {
        for (ColourEntry& entry : config.ProgramColours)
            entry.Flag = true;
    }

    void Load(const QString& name) { document.Load({.Method = printed, .Title = name}, folder.File(name)); }

    void AddEvents(PeakWindow& peakWindow, PeakSituation situation, int count)
    {
        peakWindow.EventsAt(situation).SetEvents(std::vector(count, ToSamplingEvent(EventAction::OnValve(70, 0))));
    }

    QStringList Listing(const QString& name)
    {
        Load(name);
        return ListingOfDocument();
    }

    QStringList ListingOfDocument()
    {
        printing.PrintListing();
        return LastPrintout({QPointF(0.1, 0.02), QPointF(0.92, 0.93)});
    }

    QString Plot(const QString& name, const results::StoredRun& reference = {})
    {
        Load(name);
        view.ShowFunctions = true;
        view.GetFlowProfile(printed);
        view.LoadFunctionLines(printed.Lines);
        results::LoadView(results::ViewMode::Editor, view, reference);
        EXPECT_TRUE(results::ScaleGrafic(results::ViewMode::Editor, view, config));
        printing.PrintPlot(view, reference);
        const QStringList pages = LastPrintout({QPointF(0.06, 0.1), QPointF(0.93, 0.925)});
        EXPECT_EQ(pages.size(), 1);
        return pages.value(0);
    }

    /// Its pages, with single blanks between the words. Checks that all of them are in their place.
    QStringList LastPrintout(const QRectF& frame)
    {
        const QString path = Printouts().last();
        EXPECT_THAT(MisplacedWords(path, frame), IsEmpty());
        words = test::PdfWords(path);
        QStringList pages = test::PdfPages(path);
        for (QString& page : pages)
            page = page.simplified();
        QFile::remove(path);
        return pages;
    }

    /// The x of the first words that read `text`, in fractions of the sheet's width.
    double LeftOf(const QString& text) const
    {
        const std::optional<QRectF> box = test::FindWords(words, text);
        EXPECT_TRUE(box) << text;
        return box ? box->left() : -1;
    }

    QString Today() const { return FormatDateEnglish(clock.Now(), "dddd, dd.mm.yyyy"); }

    Method printed = test::SampleRun::Purification().File.Method;
    /// Of the printout read last.
    std::vector<test::PdfWord> words;
    formats::PrintoutSettings reportPrintout;
    results::ChromatogramView view;
    QObject window;
    EditorDocument document{config, settings, clock};
    MethodPrinter printing{document, config, settings, reportPrintout, clock, printer, errors, window};
};

TEST_F(MethodPrinting, ListsAllFourSections)
{
    printed.Lines.insert(printed.Lines.begin() + 3, ThresholdWith(1));
    printed.Checklist = {{formats::ChecklistItemType::CheckBox, "Waste bottle is empty"},
                         {formats::ChecklistItemType::UserInput, "Lot of the eluent"}};
    AddEvents(printed.PeakWindows[1], PeakSituation::PeakStart, 2);
    printed.PeakWindows[1].ExcessiveFractions = true;
    printed.PeakWindows[1].EndSamplingAtWindowEnd = true;

    const QStringList pages = Listing("Whole.tcf");
    for (const char* text :
         {"Name : Whole.tcf Author : Anna Berg", "Programming Mode : Time [min]",
          "Time Table No Time [min] Function Parameter 1 0.00 Flowrate Major Pump 4.00 ml/min 2 0.00",
          "Data Source = Gamma Over Event 1 = Valve 70 Position 2 Under Event 1 = Valve 70 Position 2 5 8.00",
          "Check List Type Text Check Box Waste bottle is empty User Input Lot of the eluent",
          "Device Operation Product Peak Start Valve 70 Next Position Peak Start Valve 70 Next Position",
          "Peakwindow Configuration Peakwindow Parameter Precursor Time = 2.00 min - 3.00 min / Data Source =",
          "Filter Factor = 5 Slices / Slope Sensitivity = 500 µV/sec / Maximum Baseline = 250 mV",
          "Max. Fractions = 0 ( Excessive Fractions to Waste ) / End Sampling at Window End"})
        EXPECT_THAT(pages.join(' '), HasText(text));
}

TEST_F(MethodPrinting, BeginsTheTitlesAndTheDateAtTheirPlaces)
{
    constexpr double Tolerance = 0.002;
    printed.Checklist = {{formats::ChecklistItemType::CheckBox, "Waste bottle is empty"}};
    AddEvents(printed.PeakWindows[1], PeakSituation::PeakStart, 1);
    Listing("Places.tcf");
    const std::pair<QString, double> places[] = {{Today(), 0.12},
                                                 {"Time Table", 0.44},
                                                 {"Check List", 0.45},
                                                 {"Peaksampling Configuration", 0.4},
                                                 {"Peakwindow Configuration", 0.4}};
    for (const auto& [text, x] : places)
        EXPECT_NEAR(LeftOf(text), x, Tolerance) << text;
}

TEST_F(MethodPrinting, SkipsOnlyEmptySectionsAndAlwaysEndsTheDocument)
{
    printed.Header.ProgrammingMode = ProgrammingMode::Volume;
    EXPECT_THAT(Listing("Volume.tcf"),
                ElementsAre(AllOf(Not(HasText("Check List")), Not(HasText("Peaksampling")),
                                  HasText("Product Time = 5.50 ml - 6.80 ml"), HasText("Page 1 ( End of Document )"))));
    printed = {};
    EXPECT_THAT(Listing("Empty.tcf"), ElementsAre(HasText("Function Parameter Page 1 ( End of Document )")));
}

TEST_F(MethodPrinting, CallsAMethodValidatedOnlyWhileItIsUnchanged)
{
    printed.Header.Validated = true;
    EXPECT_THAT(Listing("Locked.tcf").first(), HasText("Locked.tcf ( Validated File )"));
    document.EditHeader([](TimeTableHeader& header) { header.Comment = "Changed"; });
    EXPECT_THAT(ListingOfDocument().first(), AllOf(HasText("Changed"), Not(HasText("Validated"))));
}

TEST_F(MethodPrinting, BreaksTheTimeTableAfter39RowsAndBeforeAThresholdNearTheBottom)
{
    printed = {.Lines = std::vector(39 + 35, MakeLine(1, StopAll))};
    printed.Lines.push_back(ThresholdWith(20));
    EXPECT_THAT(Listing("Breaks.tcf"),
                ElementsAre(HasText("39 1.00 Stop all - Page 1"),
                            AllOf(HasText("Parameter 40 1.00"), HasText("74 1.00 Stop all - Page 2")),
                            HasText("Under Event 17 = Valve 70 Position 2 Page 3"),
                            AllOf(HasText("Name : Breaks.tcf"), HasText("Parameter 75 Under Event 18"),
                                  HasText("Page 4 ( End of Document )"))));
}

TEST_F(MethodPrinting, MovesAThresholdThatAPageCanHoldWholeToTheNext)
{
    printed = {.Lines = std::vector(34, MakeLine(1, StopAll))};
    printed.Lines.push_back(ThresholdWith(3));
    printed.Lines.push_back(MakeLine(9, StopAll));
    EXPECT_THAT(Listing("Whole threshold.tcf"),
                ElementsAre(AllOf(HasText("34 1.00 Stop all - Page 1"), Not(HasText("Threshold"))),
                            HasText("Parameter 35 4.00 Threshold Length = 3.00 min , Value = 300.00 cps Data Source = "
                                    "Gamma Over Event 1 = Valve 70 Position 2 Over Event 2 = Valve 70 Position 2 Over "
                                    "Event 3 = Valve 70 Position 2 Under Event 1 = Valve 70 Position 2 Under Event 2 = "
                                    "Valve 70 Position 2 Under Event 3 = Valve 70 Position 2 36 9.00 Stop all")));
}

TEST_F(MethodPrinting, TakesTheLogoFromTheReportPrintedLast)
{
    const std::string noPicture = Write("Logo.bmp", "no picture").toStdString();
    config.PrintOptions.HeaderLogo = noPicture;
    Load("Logo.tcf");
    printing.PrintListing();
    ASSERT_EQ(LoggedErrors(), "");
    EXPECT_THAT(LastPrintout({QPointF(0.1, 0.02), QPointF(0.92, 0.93)}).first(), HasText("Time Control File Tovu"));
    reportPrintout.HeaderLogo = noPicture;
    printing.PrintListing();
    EXPECT_THAT(LoggedErrors(), HasText("ModTTEditor - PrintTimeTable"));
}

TEST_F(MethodPrinting, KeepsLongTextsAndLongSectionsInsideThePages)
{
    const std::string wide(50, 'W');
    printed.Header.Comment = wide;
    printed.Header.Validated = true;
    printed.Lines.assign(30, MakeLine(12345, DisplayInformation, InformationLine{ToQString(wide)}));
    printed.Checklist.assign(15, {{}, (QString("Rinse the loop. ").repeated(15) + "Done?").toStdString()});
    printed.PeakWindows.assign(11, test::SampleRun::MakeWindow("Product", 1, 2));
    printed.PeakWindows[1].Name = wide;
    for (const PeakSituation situation : {PeakSituation::WindowStart, PeakSituation::Valley, PeakSituation::WindowEnd})
        AddEvents(printed.PeakWindows[0], situation, 20);

    const QStringList pages = Listing("Long" + QString(150, 'g') + ".tcf");
    EXPECT_EQ(pages.join(' ').count("Done?"), 15);
    EXPECT_EQ(pages.join(' ').count("Next Position"), 60);
    EXPECT_EQ(pages.join(' ').count("Max. Fractions"), 11);
    for (const QString& page : pages) {
        EXPECT_THAT(page, HasText(".tcf ( Validated File )"));
        EXPECT_EQ(page.count("Time = "), page.count("Max. Fractions")) << "a block was split";
        EXPECT_EQ(page.contains("Operation Product"), page.contains("Next Position")) << "events without their window";
    }
}

TEST_F(MethodPrinting, PlotsTheMethodOverItsReference)
{
    printed.Lines.insert(printed.Lines.begin() + 3, {ThresholdWith(0, 0), ThresholdWith(0, 0.5f)});
    config.ProgramColours[test::Held(ProgramColour::OfFunction(TimeTableFunction::StopChromatogram))].Flag = false;
    const results::StoredRun reference = test::SampleRun::Purification().Load(folder.File("Run0001.rfp"));

    const QString page = Plot("Plot.tcf", reference);
    for (const char* text :
         {"DrovaneView Time Control Plot", "Time Control File : Plot.tcf Chromatogram File : Run0001.rfp",
          "Flowrate Major Pump - 4.00 ml", "Start Chromatogram - Channel 1,2 ( 500 ms )", "Peakstart"})
        EXPECT_THAT(page, HasText(text));
    EXPECT_EQ(page.count("Threshold - 3.00 min"), 2);
    EXPECT_THAT(page, AllOf(Not(HasText("Stop Chromatogram")), Not(HasText("without room"))));
}

TEST_F(MethodPrinting, PlotsOnlyWhatAZoomShows)
{
    const auto solventLetter = testing::Truly([](const QString& page) { return page.split(' ').contains("B"); });
    EXPECT_THAT(Plot("Whole.tcf"), solventLetter);
    view.ZoomTo({5, 0}, {9, 80});
    EXPECT_THAT(Plot("Zoomed.tcf"),
                AllOf(HasText("Composition Major Pump - 30.0,70.0"), Not(HasText("Flowrate")), Not(solventLetter)));
}

TEST_F(MethodPrinting, LabelsEveryTenthTimeTickAndBeginsTheDateAtItsMargin)
{
    Plot("Whole.tcf");
    view.ZoomTo({0, 0}, {11, 80});
    const QStringList words = Plot("Labels.tcf").split(' ');
    ASSERT_EQ(view.TimeTicks.Step, 0.5);
    for (const char* label : {"0.0", "5.0", "10.0"})
        EXPECT_TRUE(words.contains(label)) << label;
    for (const char* label : {"2.5", "7.5"})
        EXPECT_FALSE(words.contains(label)) << label;
    EXPECT_NEAR(LeftOf(Today()), 0.12, 0.002) << "the date";
}

TEST_F(MethodPrinting, SaysHowManyCaptionsACrowdedPlotLacks)
{
    printed.Lines.clear();
    for (int line = 0; line < formats::MaxLines; ++line) {
        const float position = static_cast<float>(line) / 100.0f;
        printed.Lines.push_back(line % 100 == 50 ? ThresholdWith(0, position) : MakeLine(position, UvAutozero));
    }
    const QString page = Plot("Crowded" + QString(150, 'd') + ".tcf");
    const qsizetype captions = page.count("Autozero") + page.count("Threshold");
    EXPECT_GT(captions, 80);
    EXPECT_THAT(page, HasText("without room for their caption: " + QString::number(formats::MaxLines - captions)));
}

TEST_F(MethodPrinting, ReportsAFailureAndPrintsNothing)
{
    reportPrintout.HeaderLogo = Write("Logo.bmp", "no picture").toStdString();
    printing.PrintListing();
    view.Shown.TimeMax = view.Shown.TimeMin;
    printing.PrintPlot(view, {});
    EXPECT_THAT(LoggedErrors(), AllOf(HasText("ModTTEditor - PrintTimeTable"), HasText("ModTTEditor - PrintEdGrafic")));
    EXPECT_THAT(Printouts(), IsEmpty());
}

} // namespace
} // namespace dv::editor
