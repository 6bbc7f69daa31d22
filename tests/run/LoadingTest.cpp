#include "EngineFixture.h"
#include "run/MethodPlan.h"

namespace dv::run {
namespace {

struct Loading : EngineFixture {};

TimeTableLine Stop(float position, ChannelSet channels)
{
    return MakeLine(position, Function::StopChromatogram, StopChromatogramLine{channels});
}

TEST_F(Loading, ALoadMakesTheRunReady)
{
    const QString path = Save("tcs/A.TCF", Pumping(1, {Record(0, {3})}));
    Write("Data/tcs/A_0003.rfp", {});
    Load(path);

    EXPECT_TRUE(runState.RunReady && commands.IsEnabled(Command::StartTimeControl) && config.ChannelTable[3].Active);
    EXPECT_EQ(caption, "DrovaneView Time Control   ( A.TCF )");
    EXPECT_THAT(config.ControlFileHistory, ElementsAre(path));
    EXPECT_EQ(Logged("Time Control loaded:A.TCF"), 1);
    EXPECT_THAT(user.Texts, ElementsAre("ResultFile exists!\rNext ResultFile has the number 4 !"));
    EXPECT_EQ(FileNameOf(data.Analysis.ReferenceFile), "A_0003.rfp");

    Start();
    EXPECT_EQ(snapshot.ResultPath(), ExtractPath(path) + "A_0004.rfp");
    commands.Click(Command::LoadTimeControl);
    engine.load.LoadRecentFile(path);
    EXPECT_EQ(user.Beeps, 2);
}

TEST_F(Loading, ResultsGoToTheChosenFolderAndAnOverwriteIsAnnounced)
{
    settings.DataPathSelection = true;
    Method method = Pumping(1, {});
    method.Header.ResultFileNaming.AutoIncrement = false;
    const QString earlier = Write("Batches/Method.rfp", {});
    Load(Save("Method.tcf", method));
    user.Pick(folder.File("Batches"));
    EXPECT_EQ(user.LastText(), "ResultFiles exist !\rExisting Files will be overwritten after starting !");
    Advance(3s);
    Start();
    EXPECT_EQ(snapshot.ResultPath(), earlier);
}

TEST_F(Loading, AResultNameThatNoFolderTakesIsToldAtTheLoad)
{
    Method method = Pumping(1, {});
    formats::ResultFileNaming& naming = method.Header.ResultFileNaming;
    naming.UserDefinedName = std::string(50, 'a');
    naming.PartCount = 8;
    for (int part = 1; part <= 8; ++part)
        naming.Parts[part] = 1;
    Load(Save("Long.tcf", method));
    EXPECT_THAT(user.Texts, Contains(test::HasText("The name of the ResultFile is too long !\r(")));

    naming.PartCount = 4;
    user.Texts.clear();
    Load(Save("Fits.tcf", method));
    EXPECT_THAT(user.Texts, Not(Contains(test::HasText("too long"))));
}

TEST_F(Loading, AnUnfitFileChangesNothing)
{
    Method parts = Pumping(5, {}), quantification = parts;
    parts.Header.ResultFileNaming.PartCount = 11;
    quantification.Quantification.LineCount = 11;
    Save("Newer.tcf", Pumping(5, {}));
    StampAsNewer("Newer.tcf");
    // No editor saves a line that no run reaches: the third line's position is made infinite in the bytes.
    QByteArray endless = ReadBytes(Save("Endless.tcf", Pumping(5, {MakeLine(1, Function::StopAll)})));
    const float infinity = std::numeric_limits<float>::infinity();
    endless.replace(4 + 1622 + 2 * 1202, sizeof infinity, reinterpret_cast<const char*>(&infinity), sizeof infinity);
    const QString loadError = "Error while loading Time Control File !";
    const std::pair<QString, QString> cases[] = {
        {folder.File("Data/Missing.tcf"), loadError},
        {Write("Data/Cut.tcf", ReadBytes("Data/Newer.tcf").left(2000)), loadError},
        {Save("Parts.tcf", parts), loadError},
        {Save("Quantification.tcf", quantification), loadError},
        {Write("Data/Endless.tcf", endless), loadError + "\r(Invalid position in line 3)"},
        {Save("Overlap.tcf", Pumping(5, {Record(0, {1, 2}), Stop(1, {1}), Record(2, {3}, 1000)})),
         "The Time Control File can not be loaded."},
        {folder.File("Data/Newer.tcf"), "This File was saved by a newer Version"},
        {SaveSequence("Empty.tcs", {}), "Nothing to do in selected Control File Sequence!"},
        {SaveSequence("Broken.tcs", {"Missing.tcf"}), loadError},
        {Write("Data/Negative.tcs", QByteArray(6, '\xFF')), loadError},
    };
    const Method good = Pumping(1, {Record(0, {1, 2}, 549), Record(0, {3}), Stop(1, {1, 2, 3}), Record(2, {3}, 1000)});
    const QString goodPath = Save("Good.tcf", good);
    Load(goodPath);
    Orders();

    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path.toStdString());
        user.CloseNotices();
        user.Texts.clear();
        Load(path);
        if (user.IsAsking())
            user.Reply(Answer::No);
        EXPECT_THAT(user.LastText().toStdString(), testing::StartsWith(message.toStdString()));
        EXPECT_TRUE(snapshot.Method.Lines == good.Lines && !engine.loaded.IsSequence());
        EXPECT_EQ(engine.loaded.RunFilePath, goodPath);
        EXPECT_THAT(Orders(), IsEmpty());
    }
    EXPECT_THAT(config.ControlFileHistory, ElementsAre(goodPath));

    QFile::remove(goodPath);
    Start();
    EXPECT_FALSE(runState.RunActive || commands.IsPressed(Command::StartTimeControl));
    EXPECT_THAT(Orders(), IsEmpty());
}

TEST_F(Loading, ShortSolventsAreNamedOneAfterTheOther)
{
    Method method = Pumping(2, {MakeLine(10, Function::CompositionMajorPump, CompositionLine{{0, 100, 0, 0}}),
                                MakeLine(20, Function::StopAll)});
    SolventSupplySettings& supply = config.SolventSupply;
    supply.Names = {"", "Water", "Ethanol"};
    supply.Current = {0, 9, 29};
    supply.WarningEnabled = true;
    Load(Save("Method.tcf", method));
    EXPECT_THAT(supply.RunUse, ElementsAre(0, 10, 30, 0, 0));
    user.Press(MessageBoxResult::FirstButton);
    EXPECT_THAT(user.Texts,
                ElementsAre("Amount of \"Water\" is not sufficient\rfor the selected Time Control File !",
                            "Amount of \"Ethanol\" is not sufficient\rfor the selected Time Control File !"));

    method.Header.ProgrammingMode = ProgrammingMode::Volume;
    EXPECT_THAT(SolventNeed(method, 0), ElementsAre(0, 5, 15, 0, 0));
}

struct Starting : Loading {
    Starting()
    {
        Method method = Pumping(1, {});
        method.Checklist = {{formats::ChecklistItemType::CheckBox, "Vial in place"},
                            {formats::ChecklistItemType::UserInput, "pH"}};
        Load(Save("Method.tcf", method));
        Orders();
    }

    bool IsIdle() const { return !runState.RunActive && !commands.IsPressed(Command::StartTimeControl); }
};

TEST_F(Starting, ChecklistAndSampleComeFirstAndBelongToOneRun)
{
    config.ManualSampleIdEnabled = true;
    Start();
    prompts.AnswerChecklist(std::nullopt);
    EXPECT_TRUE(IsIdle());

    for (const QString pH : {"7.4", "6.9"}) {
        Start();
        prompts.AnswerChecklist(QStringList{"", pH});
        EXPECT_FALSE(runState.RunActive);
        prompts.AnswerSampleId(Sample{" S-17 ", "pH " + pH});
        Advance(5s);
        commands.Click(Command::StopAll);
        Advance(2s);
    }
    const formats::ResultFile second = ReadResult("Method_0002.rfp");
    EXPECT_THAT(TextsOf(second.Protocol).first(3),
                ElementsAre("Checklist \"Vial in place\" -> Ok", "Checklist \"pH\" -> 6.9", "Time Control Start"));
    EXPECT_EQ(ToQString(second.Method.Header.SampleInfo), "S-17");
    EXPECT_EQ(ToQString(second.SampleInformation), "pH 6.9");
    EXPECT_EQ(Logged("Start Sample: S-17" + QString(46, ' ')), 2);
}

TEST_F(Starting, ALateAnswerUndoesNeitherAStopNorARun)
{
    Start();
    const auto lateChecklist = prompts.Checklist;
    commands.Click(Command::StopAll);
    EXPECT_FALSE(prompts.Checklist);
    lateChecklist(QStringList{"", "7"});
    EXPECT_TRUE(IsIdle());

    config.ManualSampleIdEnabled = true;
    config.ControlInputs[ControlInput::Start] = 1;
    Start();
    prompts.AnswerChecklist(QStringList{"", "7"});
    const auto lateSample = prompts.SampleId;
    Press(1);
    lateSample(Sample{});
    EXPECT_THAT(Orders(), ElementsAre("STOP", "INIT:START"));
    EXPECT_TRUE(commands.IsPressed(Command::StartTimeControl));
}

struct Sequences : Loading {
    void RunBoth(const Method& first)
    {
        Save("First.tcf", Reported(first, "1"));
        Save("Second.tcf", Reported(Pumping(2, {Record(0, {2}), MakeLine(0.2f, Function::StopAll)}), "2"));
        Load(SaveSequence("Both.tcs", {"First.tcf", "Second.tcf"}));
        Start();
    }
};

TEST_F(Sequences, EveryEntryWritesItsOwnResultAndStartBeginsAtTheFirst)
{
    RunBoth(Pumping(1, {Record(0), MakeLine(0.5f, Function::StopAll)}));
    Advance(50s);
    EXPECT_FALSE(runState.RunActive);
    EXPECT_THAT(reports, ElementsAre("First_0001.rfp:1", "Second_0001.rfp:2"));
    EXPECT_TRUE(ReadResult("First_0001.rfp").FindSegment(1) && ReadResult("Second_0001.rfp").FindSegment(2));
    EXPECT_EQ(TextsOf(ReadResult("First_0001.rfp").Protocol).last(), "Stop all");
    EXPECT_THAT(config.ControlFileHistory, ElementsAre(folder.File("Data/Both.tcs")));

    Start();
    EXPECT_EQ(engine.loaded.SequenceIndex, 1);
    EXPECT_EQ(snapshot.RunResultName, "First_0002");
}

TEST_F(Sequences, AClosingWaitHoldsTheAdvanceUp)
{
    RunBoth(Pumping(1, {WaitFor(0.1f, {SignalKind::DigitalInput, 1})}));
    Advance(30s);
    EXPECT_EQ(engine.loaded.SequenceIndex, 1);
    commands.Click(Command::StopAll);

    // The line behind the wait has been shifted 600 times, and must not fall behind the entry's end.
    RunBoth(Pumping(1, {WaitFor(0.1f, {SignalKind::DigitalInput, 1}), Say(0.1f, "last")}));
    Advance(10min);
    EXPECT_EQ(engine.loaded.SequenceIndex, 1);
    SetInput(1, true);
    EXPECT_EQ(Logged(Said("last")), 1);
    EXPECT_EQ(engine.loaded.SequenceIndex, 2);
}

TEST_F(Sequences, AnEntryThatIsGoneEndsTheRun)
{
    RunBoth(Pumping(1, {Record(0), Say(0.1f, "last")}));
    QFile::remove(folder.File("Data/Second.tcf"));
    Orders();
    Advance(20s);
    EXPECT_THAT(Orders(), ElementsAre("STOP"));
    EXPECT_THAT(reports, ElementsAre("First_0001.rfp:1"));
    EXPECT_EQ(engine.loaded.SequenceIndex, 1);
}

} // namespace
} // namespace dv::run
