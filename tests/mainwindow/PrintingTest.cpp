#include "support/ProgramRig.h"

namespace dv::mainwindow {
namespace {

using namespace std::chrono_literals;
using namespace test;
using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

struct ProgramPrinting : testing::Test, ProgramRig {
    QStringList Paper() const { return FilesIn("Reports", "*.pdf"); }
    void Write(const QString& path, const QByteArray& bytes) const
    {
        QDir().mkpath(ExtractPath(folder.File(path)));
        ASSERT_TRUE(formats::ReplaceFile(ToPath(folder.File(path)), bytes.toStdString()));
    }
    QString TextOn(const QString& job) const { return PdfPages(folder.File("Reports/" + job)).join(' ').simplified(); }

    void OpenDemoRun(const QString& mode, const QString& button)
    {
        Press(Command::Chromatogram);
        Click(Windows().workspace.Window(), mode);
        Click(Find(Windows().workspace.Window(), "Toolbar" + mode), button);
        user.Pick(folder.File("Data/Demo.rfp"));
        Advance(1s);
    }
};

TEST_F(ProgramPrinting, StopAllPrintsTheReportOnceAndWithItsPeaks)
{
    Launch();
    Load("Data/Demo.tcf");
    Instrument().snapshot.Method.Printout.Set(formats::ReportOption::AutomaticReportPrinting, true);
    Press(Command::StartTimeControl);
    Advance(105s);
    EXPECT_THAT(Paper(), IsEmpty());
    for (int press = 0; press < 2; ++press) {
        Press(Command::StopAll);
        Advance(3s);
    }

    ASSERT_THAT(Paper(), ElementsAre("Demo_0001.rfp.pdf"));
    EXPECT_THAT(TextOn(Paper().first()), AllOf(HasText("Demo.tcf"), HasText("Integration Results"), HasText("Stop all"),
                                               HasText("( End of Document )")));
    EXPECT_THAT(LoggedErrorLines(), ElementsAre(SaysEveryRightIsOpen()));
}

TEST_F(ProgramPrinting, TheReportIsOfTheFileThatHoldsTheRun)
{
    Launch();
    Load("Data/Demo.tcf");
    Instrument().snapshot.Method.Printout.Set(formats::ReportOption::AutomaticReportPrinting, true);
    Press(Command::StartTimeControl);
    Advance(30s);
    // Another instrument's run of the same method, and its report.
    Write("Data/Demo_0001.rfp", ReadBytes("Data/Demo.rfp"));
    Write("Reports/Demo_0002.rfp.pdf", "another report");
    Press(Command::StopAll);
    Advance(3s);

    ASSERT_THAT(Paper(), ElementsAre("Demo_0002.rfp (2).pdf", "Demo_0002.rfp.pdf"));
    EXPECT_EQ(ReadBytes("Reports/Demo_0002.rfp.pdf"), "another report");
    EXPECT_THAT(TextOn(Paper().first()), HasText("Demo_0002.rfp"));
}

TEST_F(ProgramPrinting, TheReconstructionIsPrintedThroughTheOptions)
{
    Launch();
    OpenDemoRun("Reconstruction", "OpenResultfile");
    Click(Windows().workspace.Window(), "PrintResultfile");
    ASSERT_TRUE(OpenWindow("frmPrintOptions"));
    Type(Windows().printOptions, "txtHeadline", "Second copy");
    Click(Windows().printOptions, "cmdPrint");
    EXPECT_THAT(TextOn("Demo.rfp.pdf"), AllOf(HasText("Second copy"), HasText("Chromatogram UV Detector")));
}

TEST_F(ProgramPrinting, TheComparisonIsPrintedAtOnce)
{
    Launch();
    OpenDemoRun("Compare", "OpenResultFiles");
    Click(Windows().workspace.Window(), "PrintResultFiles");
    EXPECT_THAT(TextOn("Chromatogram Compare.pdf"), AllOf(HasText("[ min ]"), HasText("Demo.rfp (Channel 1)")));
}

} // namespace
} // namespace dv::mainwindow
