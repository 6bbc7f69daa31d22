#include "AdapterRig.h"

namespace dv::braxtel {
namespace {

struct Frames : testing::Test, ConnectedRig {};

TEST_F(Frames, AskReportsSevenLines)
{
    pump.Running = true;
    Poll();
    EXPECT_EQ(Send("ASK"), "\r\nTABLE(EMPTY)\r\nPUMP(ON)\r\nCONTROL(FLOW)\r\nSOLV(100.0,0.0,0.0,0.0)\r\nVALUE(1.00)"
                           "\r\nPRESS(35.2)\r\nTIME(     0)\r\n <OK>");
    EXPECT_EQ(Answer(), "");

    Send("SOLV=50,30,0:VALUE=12.125:SETTIME=1234.6");
    EXPECT_THAT(Send("ask"), HasSubstr("SOLV(50.0,30.0,0.0,20.0)\r\nVALUE(12.12)\r\nPRESS(35.2)\r\nTIME(  1235)"));
    Send("SOLV=0.2,83.9,15.9");
    EXPECT_EQ(Ask("SOLV"), "0.2,83.9,15.9,0.0");
}

TEST(FrameGrammar, EachFrameGetsOneReplyOrNone)
{
    const std::pair<std::string, std::string> cases[] = {
        {"#1INIT:START!", Ok},
        {"\r\nnoise#1hold\r\ncont!noise", Ok},
        {"#1COMP=1:MIN=10:CYCLEV=2!", Ok},
        {"#1CYCLE1=5!", Ok},
        {"#1CYCLE2=5!", Error},
        {"#1WAVE=254!", Error},
        {"#1WAVE:HOLD!", Error},
        {"#1VALUE=40!", Ok},
        {"#1VALUE=40.01!", Error},
        {"#1SOLV=50!", Ok},
        {"#1ID!", "\rDEVICE(1) is TR517K" + Ok},
        {"#1HOLD!#1WAVE!", Ok + Error},
        {"#1MIN!#1HOLD!", Ok + Ok},
        {"#1INIT:!", ""},
        {"#1WAVE:!#1HOLD!", Error},
        {"#2ASK!", ""},
        {"ASK!", ""},
    };
    for (const auto& [frame, reply] : cases)
        EXPECT_EQ(ConnectedRig().SendRaw(frame), reply) << frame;
}

TEST_F(Frames, ValuesOutOfRangeAreRefusedOrLimited)
{
    EXPECT_EQ(Send("VALUE=40.01"), Error);
    EXPECT_EQ(Ask("VALUE"), "1.00");
    EXPECT_EQ(Send("MAX=600"), Error);
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@SPRS 550 0 0!"));
}

TEST_F(Frames, OnlyWholeFramesAct)
{
    EXPECT_EQ(SendRaw("#1VALUE=2"), "");
    EXPECT_EQ(SendRaw("5.5!"), Ok);
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@SETF 25.50!"));

    EXPECT_EQ(SendRaw("#1VALUE=3" + std::string(600, ' ') + "!"), "");
    EXPECT_EQ(SendRaw("#1VALUE=4" + std::string(488, ' ')), "");
    EXPECT_EQ(Ask("VALUE"), "25.50");
}

TEST_F(Frames, BannerKeepsItsEndMarkWhenCut)
{
    const std::string rule = "\r" + std::string(63, '-');
    const std::string banner = Send("STATUS");
    EXPECT_THAT(banner, testing::StartsWith(rule + "\r          S T A T U S    of    B R A X T E L - D L L" + rule +
                                            "\rControlled Device            : SYKAM S1025 OEM\r"));
    EXPECT_THAT(banner, testing::EndsWith(rule + "\r" + Ok));

    const std::string tooLong = Send("ASK:STATUS");
    EXPECT_EQ(tooLong.size(), 511u);
    EXPECT_THAT(tooLong, testing::EndsWith(Ok));
}

TEST(WithoutPump, MovingIsRefusedAndTheIdentityWaits)
{
    AdapterRig rig;
    rig.pump.Behaves = Manner::Silent;
    EXPECT_THAT(rig.Send("ASK"), testing::StartsWith("\r\nTABLE(RUN)\r\nPUMP(DISCONNECTED)"));
    EXPECT_EQ(rig.Send("SOLV=50,50,0"), Error);
    EXPECT_EQ(rig.Ask("SOLV"), "50.0,50.0,0.0,0.0");
    EXPECT_EQ(rig.Send("START"), Error);
    EXPECT_EQ(rig.Send("CLEAR:INIT"), Ok);
    EXPECT_EQ(rig.Send("TIME=0:VALUE=2:INIT"), Error);
    EXPECT_EQ(rig.Send("WAVE:ID"), "");
    rig.Pass(3);
    EXPECT_EQ(rig.Answer(), "");
    EXPECT_THAT(rig.pump.TakeOrders(), IsEmpty());

    rig.pump.Behaves = Manner::Prompt;
    rig.Poll();
    EXPECT_EQ(rig.Answer(), "\rDEVICE(1) is TR517K\r<OK>\r");
    rig.Poll();
    EXPECT_EQ(rig.Answer(), "");
}

} // namespace
} // namespace dv::braxtel
