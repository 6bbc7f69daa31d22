#include "support/SecurityRig.h"

#include <gmock/gmock.h>

namespace dv::security {
namespace {

using testing::ElementsAre;

struct ProtocolTest : testing::Test, test::SecurityRig {};

TEST_F(ProtocolTest, EachDayHasItsLogWithOneLineAnEvent)
{
    protocol.AddToProtocol("Heater 80 °C");
    clock.SetNow({2026, 3, 2, 23, 59, 59});
    protocol.AddToProtocol("Answer\r\n10:00:00 - forged", ProtocolScope::DailyLogOnly);
    clock.Advance(std::chrono::seconds(2));
    protocol.AddToProtocol("Next day");

    EXPECT_EQ(ReadBytes("Logfiles/2026_03_02.log"), "10:00:00 - Heater 80 \xB0"
                                                    "C\r\n23:59:59 - Answer 10:00:00 - forged\r\n");
    EXPECT_EQ(ReadText("Logfiles/2026_03_03.log"), "00:00:01 - Next day\r\n");
}

TEST_F(ProtocolTest, ManualActionsReachTheAuditTrailUnlessKeptToTheLog)
{
    LogInAs("Marie", {});
    for (const char* text : {"Manual Autozero", "Valve set manually", "MANUAL", "Flow 2 ml/min"})
        protocol.AddToProtocol(text);
    protocol.AddToProtocol("Manual, log only", ProtocolScope::DailyLogOnly);

    EXPECT_THAT(AuditTexts(), ElementsAre("Manual Autozero", "Valve set manually"));
    EXPECT_EQ(administration.File().Entry(firstAuditEntry).UserName.Text(), "Marie");
    EXPECT_EQ(DailyLog().size(), 5);
}

TEST_F(ProtocolTest, NoTextStartsALineOfItsOwnInTheLogsOrTheAuditTrail)
{
    LogInAs("Marie", {});
    const QString name = "Manual.vis\r\n02.03.26 / 10:00:00 -->  FUNCTION: forged\rCR\nLF";
    const QString oneLine = "Manual.vis 02.03.26 / 10:00:00 -->  FUNCTION: forged CR LF";
    errors.LogError("frmVisualisation - " + name, "Cannot open " + name);
    protocol.AddToProtocol(name);

    EXPECT_EQ(LoggedErrors(), "02.03.26 / 10:00:00 -->  FUNCTION: frmVisualisation - " + oneLine +
                                  " , ERROR: Cannot open " + oneLine + "\r\r\n");
    EXPECT_THAT(DailyLog(), ElementsAre(oneLine));
    EXPECT_THAT(AuditTexts(), ElementsAre(oneLine));
}

TEST_F(ProtocolTest, TheRunProtocolTakesWhatBelongsToARunUpToItsLimit)
{
    protocol.AddToProtocol("idle");
    for (bool* flag : {&runState.ChecklistConfirmed, &runState.TimeZeroExecuted, &runState.RunActive}) {
        runState = {};
        *flag = true;
        protocol.AddToProtocol("kept");
        protocol.AddToProtocol("log only", ProtocolScope::DailyLogOnly);
    }
    EXPECT_THAT(RunProtocolTexts(), ElementsAre("kept", "kept", "kept"));

    protocol.ClearRunProtocol();
    protocol.AddToProtocol(QString(120, 'x'));
    for (int line = 2; line <= 1051; ++line)
        protocol.AddToProtocol(QString::number(line));
    EXPECT_EQ(RunProtocolTexts().first(), QString(100, 'x'));
    EXPECT_EQ(RunProtocolTexts().last(), "1050");
    EXPECT_EQ(protocol.RunProtocol().back().Time, clock.Now());
    EXPECT_EQ(DailyLog().last(), "1051");
}

TEST_F(ProtocolTest, ALogThatCannotBeWrittenIsReportedAndTheRunKeepsItsLine)
{
    Write("Logfiles", "a file in the folder's place");
    runState.RunActive = true;
    protocol.AddToProtocol("Start");

    EXPECT_TRUE(user.LastText().startsWith("Error while writing in log file\r("));
    EXPECT_TRUE(LoggedErrors().contains("ModDrovaneView - AddToProtocol"));
    EXPECT_THAT(RunProtocolTexts(), ElementsAre("Start"));
}

TEST_F(ProtocolTest, TheSignerIsToldWhenTheProtocolIsFull)
{
    std::vector<ProtocolLine> stored(1049);
    EXPECT_TRUE(protocol.AddLoginMessage(stored, "Marie: released"));
    EXPECT_TRUE(user.Texts.isEmpty());

    EXPECT_FALSE(protocol.AddLoginMessage(stored, "Pierre: reviewed"));
    EXPECT_EQ(stored.back(), (ProtocolLine{clock.Now(), "Marie: released"}));
    EXPECT_TRUE(user.LastText().startsWith("The signature was not stored"));
}

} // namespace
} // namespace dv::security
