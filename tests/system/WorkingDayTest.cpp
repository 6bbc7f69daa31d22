#include "SteppedLaboratory.h"

#include "support/FakeSyringePump.h"

#include <QToolBar>

namespace dv::test {
namespace {

using Function = method::TimeTableFunction;
using security::Authority;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using Entries = std::vector<std::pair<QString, QString>>;

const QString Password = "own words";
const QString ResultPath = "Data/FDG_0001.rfp";
constexpr double ApexSeconds = 30, PeakSigma = 2, PeakHeight = 500, HalfLifeSeconds = 60;

QWidget& Shown(const QString& name)
{
    QWidget* window = OpenWindow(name);
    if (!window)
        throw std::runtime_error("not open: " + name.toStdString());
    return *window;
}

void Fill(QWidget& window, const Entries& entries, const QString& button)
{
    for (const auto& [name, text] : entries)
        Type(window, name, text);
    Click(window, button);
}

struct WorkingDay : testing::Test, SteppedLaboratory {
    WorkingDay() { Link(2, otherLink.emplace(syringe)); }

    void AddUser(const QString& name, std::initializer_list<Authority> rights)
    {
        Click(Shown("frmUserAdmin"), "cmdAddUser");
        for (const Authority right : rights)
            Click(Shown("frmUser"), QString("chkAuthority(%1)").arg(static_cast<int>(right)));
        Fill(Shown("frmUser"),
             {{"txtUserName", name}, {"txtPassword", "handed out"}, {"txtRepeatPassword", "handed out"}}, "cmdOK");
    }

    void LogInFirstTime(const QString& name)
    {
        Fill(Shown("frmLogin"), {{"txtUserName", name}, {"txtPassword", "handed out"}}, "cmdOK");
        Fill(Shown("frmLogin"), {{"txtNewPassword", Password}, {"txtRepeatPassword", Password}}, "cmdOK");
    }

    void CreateUsers()
    {
        Press(Command::Administration);
        AddUser("Pierre", {Authority::UserAdministration, Authority::ProgramSetup});
        LogInFirstTime("Pierre");
        AddUser("Marie", {Authority::ManualDeviceControl, Authority::EditControlFiles, Authority::Reintegration,
                          Authority::ReportPrinting});
        Shown("frmUserAdmin").close();
    }

    void ConfigureAndValidate()
    {
        Press(Command::Setup);
        QWidget& setup = Shown("frmSetup");
        Click(setup, "DispenserCheck(1)");
        Choose(setup, "cboDispenserPort(1)", devices::LinkPort(2) - 1);
        Fill(setup, {{"txtDispenserSyringe(1)", "1000"}}, "MExit");
        Advance(10s);

        Press(Command::Setup);
        Click(setup, "oValidate(0)");
        user.Reply(Answer::Yes);
        Click(setup, "MCancel");
    }

    void WriteMethod()
    {
        Press(Command::TimeTableEditor);
        QWidget& editor = Shown("frmTTEditor");
        const auto choose = [&](Function function, const QString& minutes) {
            Click(editor, QString("FunctionOpt(%1)").arg(static_cast<int>(function)));
            Type(editor, "txtTime(0)", minutes);
        };
        const auto insert = [&](const Entries& entries = {}) { Fill(editor, entries, "cmdInsertFunction(0)"); };
        const auto turnValve = [&](const QString& situation, int position) {
            Click(editor, situation);
            const int lastValve = Find<QComboBox>(editor, "cboSamplingDevice").count() - 1;
            Choose(editor, "cboSamplingDevice", lastValve - Ground().config.ValveCount + FractionValve);
            Choose(editor, "cboSamplingOperation", position);
            Click(editor, "cmdInsertSamplingEvent");
        };

        choose(Function::FlowrateMajorPump, "0");
        insert({{"EdValue", "4"}});
        choose(Function::CompositionMajorPump, "0");
        insert({{"EdSolv(1)", "90"}, {"EdSolv(2)", "10"}});
        choose(Function::CompositionMajorPump, "0.7");
        insert({{"EdSolv(1)", "40"}, {"EdSolv(2)", "60"}});
        choose(Function::StartChromatogram, "0");
        Click(editor, "StartDataChannel(1)");
        Click(editor, "StartDataChannel(2)");
        insert();
        choose(Function::Dispenser, "0.05");
        insert({{"txtDispenserVolume", "250"}, {"txtDispenserSpeed(0)", "6000"}});
        choose(Function::StopAll, "0.9");
        insert();

        Type(editor, "txtPeakWindowName", "Product");
        Type(editor, "txtPeakWindowEndTime", "0.85");
        Type(editor, "txtPeakWindowStartTime", "0.2");
        turnValve("imgSituationLED(1)", Product);
        turnValve("imgSituationLED(4)", Waste);

        Fill(editor, {{"txtRequirement", "Product vial in place"}}, "cmdInsertRequirement");
        Choose(editor, "cboDimension", static_cast<int>(formats::HalfLifeUnit::Seconds));
        Fill(editor, {{"txtHalftime", QString::number(HalfLifeSeconds)}, {"txtRTime(2)", "0.1"}}, "chkChannel(2)");
        Fill(editor, {{"txtUserDefinedName", "FDG"}}, "ResultFilePart(1)");
        Click(editor, "SaveTimeControlFileAs");
        user.Pick(folder.File("Data/FDG.tcf"));
        Press(Command::TimeTableEditor);
    }

    void RunMethod()
    {
        Load("Data/FDG.tcf");
        Press(Command::StartTimeControl);
        Fill(Shown("frmChecklist"), {}, "chkOK(1)");
        Click(Shown("frmChecklist"), "cmdOK");
        AwaitRunClock();
        Measure = [this, start = clock.Monotonic()] {
            const double seconds = InSeconds(clock.Monotonic() - start);
            const double peak = PeakHeight * std::exp(-std::pow((seconds - ApexSeconds) / PeakSigma, 2) / 2);
            board.SetSignal(UvInput, static_cast<float>(peak));
            board.SetSignal(ActivityInput, static_cast<float>(peak * std::exp2(-seconds / HalfLifeSeconds)));
        };

        const auto fractionValve = [this] { return Ground().deviceStates.StateOf(DeviceKey::Valve(FractionValve, 2)); };
        Advance(15s);
        EXPECT_EQ(fractionValve(), Waste);
        EXPECT_EQ(majorPump.PumpState, "ON");
        EXPECT_THAT(majorPump.Commands, Contains("TIME=42.00:SOLV=40.0,60.0,0.0"));
        EXPECT_THAT(syringe.Targets, ElementsAre(6000)) << "a quarter of the stroke";
        Advance(15s);
        EXPECT_EQ(fractionValve(), Product);
        Advance(27s);
        EXPECT_EQ(fractionValve(), Waste);
        EXPECT_EQ(majorPump.PumpState, "OFF");
        EXPECT_FALSE(Ground().runState.RunActive);
    }

    /// Several toolbars of the data system have a button of the same name.
    void PressInWorkspace(const QString& key)
    {
        for (const QToolBar* toolbar : Shown("frmDataSystem").findChildren<QToolBar*>()) {
            if (toolbar->isVisible() && toolbar->findChild<QAction*>(key))
                return Click(*toolbar, key);
        }
        throw std::runtime_error("no such button: " + key.toStdString());
    }

    void OpenResultIn(const QString& mode)
    {
        if (!OpenWindow("frmDataSystem"))
            Press(Command::Chromatogram);
        PressInWorkspace(mode);
        PressInWorkspace("OpenResultfile");
        user.Pick(folder.File(ResultPath));
    }

    void SignPrintAndExport()
    {
        OpenResultIn("Reconstruction");
        PressInWorkspace("ViewProtocol");
        Click(Shown("frmProtocol"), "MSign");
        Fill(Shown("frmLogin"), {{"txtUserName", "Marie"}, {"txtPassword", Password}, {"txtComment", "released"}},
             "cmdOK");
        PressInWorkspace("PrintResultfile");
        Click(Shown("frmPrintOptions"), "cmdPrint");
        PressInWorkspace("ExportChromatogram");
        user.Pick(folder.File("FDG.csv"));
    }

    FakeSyringePump syringe{clock, 1};
};

TEST_F(WorkingDay, FromTheFirstUserToASignedReportAndEverythingIsThereAfterARestart)
{
    Launch();
    CreateUsers();
    ConfigureAndValidate();
    Click(Main(), "MChangeUser");
    LogInFirstTime("Marie");
    WriteMethod();
    RunMethod();

    const formats::ResultFile recorded = ReadResult(ResultPath);
    ASSERT_EQ(recorded.Segments.size(), 2u);
    ASSERT_EQ(recorded.Fractions.size(), 1u);
    EXPECT_LT(recorded.Fractions[0].StartTime * 60, ApexSeconds - PeakSigma);
    EXPECT_GT(recorded.Fractions[0].EndTime * 60, ApexSeconds + 2 * PeakSigma);
    EXPECT_NEAR(recorded.FindSegment(2)->Header.MaxValue, PeakHeight, 10) << "uncorrected it is 354";

    OpenResultIn("Integration");
    Click(Shown("frmDataSystem"), "ClearIntegration");
    EXPECT_TRUE(ReadResult(ResultPath).FindSegment(1)->Peaks.empty());
    Click(Shown("frmDataSystem"), "IntegrateAll");
    SignPrintAndExport();

    const formats::ResultFile released = ReadResult(ResultPath);
    const formats::ResultSegment& uv = *released.FindSegment(1);
    ASSERT_EQ(uv.Peaks.size(), 1u);
    EXPECT_NEAR(uv.Peaks[0].ApexTime * 60, ApexSeconds, 1);
    EXPECT_NEAR(uv.Peaks[0].Height, PeakHeight, 10);
    EXPECT_EQ(uv.Samples, recorded.FindSegment(1)->Samples);
    const QStringList reports = FilesIn("Reports", "*.pdf");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_THAT(PdfPages(folder.File("Reports/" + reports[0])).join(' ').simplified(),
                AllOf(HasText("FDG_0001"), HasText("Product vial in place"), HasText("Marie: released")));
    EXPECT_THAT(ReadBytes("FDG.csv"), HasText("Data Points," + QByteArray::number(uv.Header.Points)));

    Press(Command::Exit);
    ASSERT_TRUE(ended);
    user.Texts.clear();
    Launch();
    Fill(Shown("frmLogin"), {{"txtUserName", "Pierre"}, {"txtPassword", Password}}, "cmdOK");
    Advance(10s);
    EXPECT_EQ(user.Texts, QStringList());
    EXPECT_EQ(Ground().store.ValidatedCaption(), "Validated!");
    EXPECT_TRUE(Ground().config.DispenserTable[1].Enabled);
    EXPECT_THAT(Ground().config.ControlFileHistory, ElementsAre(folder.File("Data/FDG.tcf")));
    OpenResultIn("Reconstruction");
    PressInWorkspace("ViewProtocol");
    EXPECT_THAT(RowsOf(Shown("frmProtocol"), "grdProtocol").last(), HasText("Marie: released"));
    Press(Command::Administration);
    Find<QTabWidget>(Shown("frmUserAdmin"), "tabAdministration").setCurrentIndex(1);
    EXPECT_THAT(RowsOf(Shown("frmUserAdmin"), "grdAuditTrail"), Contains(HasText("Marie|Save result file")));
    EXPECT_THAT(LoggedErrorLines(), ElementsAre(SaysEveryRightIsOpen())) << "from the first start alone";
}

} // namespace
} // namespace dv::test
