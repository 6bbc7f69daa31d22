#include "AdapterRig.h"

namespace dv::braxtel {
namespace {

struct TimeProgram : testing::Test, ConnectedRig {
    void DownloadFullTable()
    {
        std::vector<std::string> rows;
        for (int row = 1; row <= 49; ++row)
            rows.push_back("TIME=" + std::to_string(row) + ":VALUE=" + formats::FormatInvariant(row / 10.0));
        Download(rows);
    }
};

TEST_F(TimeProgram, GradientFallsOnceASecondAndRestsDuringAHold)
{
    Download({"TIME=0.00:VALUE=2.000", "TIME=0.00:SOLV=100.0,0.0,0.0", "TIME=20.00:SOLV=0.0,60.0,20.0"});
    EXPECT_EQ(Ask("TABLE"), "HOLD");
    EXPECT_THAT(pump.TakeOrders(), IsEmpty());
    Send("INIT");
    Pass(5);
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@SETF 2.00!", "@SRUN!"));

    Send("INIT:START");
    Pass(2.5);
    pump.TakeOrders();
    Pass(3);
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@SETF 1.90!", "@SETF 1.80!", "@SETF 1.70!"));
    EXPECT_EQ(Ask("SOLV"), "85.0,9.0,3.0,3.0");
    EXPECT_EQ(Ask("TABLE"), "RUN");

    Send("HOLD");
    Pass(60);
    EXPECT_THAT(pump.TakeOrders(), IsEmpty());
    Send("CONT");
    Pass(1.5);
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@SETF 1.60!"));
    EXPECT_EQ(Ask("TIME"), "     6");

    Send("SETTIME=19.5");
    Pass(5);
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@SETF 0.00!"));
    EXPECT_EQ(Ask("SOLV"), "0.0,60.0,20.0,20.0");
}

TEST_F(TimeProgram, InitAppliesOnlyTheRowsAtTimeZero)
{
    Download({"TIME=5:VALUE=3", "INIT"});
    Pass(0.1);
    EXPECT_THAT(pump.TakeOrders(), IsEmpty());

    Download({"TIME=0:SOLV=40,30,20", "TIME=0:VALUE=5", "TIME=1:VALUE=9", "INIT"});
    EXPECT_EQ(Ask("SOLV"), "40.0,30.0,20.0,10.0");
    EXPECT_EQ(pump.Flow, 2);
}

TEST_F(TimeProgram, StartWithoutInitRunsNoRow)
{
    Download({"TIME=0:VALUE=3", "START"});
    Pass(3);
    EXPECT_EQ(Ask("TABLE"), "LOADED");
    EXPECT_EQ(Ask("VALUE"), "1.00");
}

TEST_F(TimeProgram, RowsOfOneTimeFollowEachOtherBySeconds)
{
    Download({"TIME=2:SOLV=50,50,0", "TIME=2:SOLV=20,80,0", "TIME=2", "TIME=2:MAX=199.9", "INIT:START"});
    Pass(1.5);
    pump.TakeOrders();
    Pass(1);
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@SETF 0.50!"));
    Pass(2);
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@SETF 0.20!"));
    Pass(1);
    EXPECT_THAT(pump.TakeOrders(), ElementsAre("@SPRS 199 0 0!"));
}

TEST_F(TimeProgram, RampThatOutlastsItsRowsStaysWithinTheShares)
{
    Download({"TIME=0:SOLV=100,0,0", "TIME=10:SOLV=0,50,50", "INIT:START"});
    Pass(8.5);
    Send("SETTIME=0");
    Pass(6);
    EXPECT_EQ(Ask("SOLV"), "0.0,65.0,35.0,0.0");
    EXPECT_EQ(pump.Flow, 0);
}

TEST_F(TimeProgram, FullTableRunsToItsEndAndClearMakesRoom)
{
    DownloadFullTable();
    EXPECT_EQ(Ask("TABLE"), "FULL");
    EXPECT_EQ(Send("TIME=50:SOLV=50,50,0"), Error);
    Pass(2);
    EXPECT_THAT(pump.TakeOrders(), IsEmpty());

    Send("INIT:START");
    Pass(60);
    EXPECT_EQ(pump.Flow, 4.9);
    DownloadFullTable();
}

TEST_F(TimeProgram, ValuesOfARefusedRowDoNotActButTheNextFrameDoes)
{
    Download({"TIME=10:VALUE=2"});
    for (const char* row :
         {"TIME=9:SOLV=50,50,0", "TIME=9:VALUE=3:MAX=100", "TIME=1000001:VALUE=3", "TIME=11:VALUE=41"}) {
        EXPECT_EQ(Send(row), Error) << row;
        Pass(0.1);
        EXPECT_THAT(pump.TakeOrders(), IsEmpty()) << row;
        EXPECT_EQ(Send("VALUE=0"), Ok);
        Pass(0.1);
        EXPECT_THAT(pump.TakeOrders(), ElementsAre("@SETF 0.00!")) << row;
    }
    Send("TIME=12");
    Send("CLEAR:VALUE=4");
    EXPECT_EQ(pump.Flow, 4);
}

} // namespace
} // namespace dv::braxtel
