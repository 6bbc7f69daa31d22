#pragma once

#include "Braxtel/Adapter.h"
#include "support/FakeS1025.h"

#include <gmock/gmock.h>

namespace dv::braxtel {

using Manner = test::FakeS1025::Manner;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

inline const std::string Ok = "\r\n <OK>";
inline const std::string Error = "\r\n <ERROR>";

/// An adapter with a pump, on a clock of the test's own. The pump has not been asked yet.
struct AdapterRig {
    int warnings = 0;
    Adapter adapter{[this] { ++warnings; }};
    test::FakeS1025 pump;
    double now = 1000;

    void Cycle() { adapter.Cycle(now += 0.009); }

    /// One cycle with the host carrying the pump's bytes both ways.
    void Step()
    {
        adapter.DeviceInput(pump.Read());
        Cycle();
        pump.Write(adapter.DeviceOutput().View());
    }

    void Pass(double seconds)
    {
        for (const double end = now + seconds; now < end;)
            Step();
    }

    /// Until the next status query has reached the pump; its answer is then under way.
    void AwaitQuery()
    {
        const auto queries = [this] { return std::ranges::count(pump.Commands, "@GPST!"); };
        const auto before = queries();
        for (const double end = now + 5; queries() == before && now < end;)
            Step();
        ASSERT_GT(queries(), before);
    }

    void Poll(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            AwaitQuery();
            Step();
        }
    }

    std::string Answer() { return std::string(adapter.PcOutput().View()); }

    std::string SendRaw(std::string_view text)
    {
        adapter.PcInput(text);
        Step();
        return Answer();
    }

    std::string Send(const std::string& commands) { return SendRaw("#1" + commands + "!"); }

    void Download(const std::vector<std::string>& rows)
    {
        EXPECT_EQ(Send("CLEAR"), Ok);
        for (const std::string& row : rows)
            EXPECT_EQ(Send(row), Ok) << row;
    }

    /// What stands in the parentheses of one line of the status answer.
    std::string Ask(const std::string& name)
    {
        const std::string answer = Send("ASK");
        const std::size_t start = answer.find('(', answer.find("\n" + name)) + 1;
        return answer.substr(start, answer.find(')', start) - start);
    }
};

struct ConnectedRig : AdapterRig {
    ConnectedRig() { Poll(); }
};

} // namespace dv::braxtel
