#include "KATRO/LibraryCopy.h"
#include "KATRO/MadeSignal.h"

#include <gmock/gmock.h>

#include <thread>

namespace dv::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

const std::string Channels = "[PhysicalChannels]\nChannel1=13\nChannel2=1\nChannel3=27\nChannel4=28\n";
const std::string Stepped = Channels + "[Board]\nSimulated=1\nStepped=1\n";

using Kinds = std::array<std::int16_t, KatroLogicalChannels>;

std::string Version(const LibraryCopy& dll)
{
    char text[KatroTextSize]{};
    DLL(get_version)(text);
    return text;
}

Kinds StartSampling(const LibraryCopy& dll, std::int16_t intervalMs)
{
    Kinds kinds{};
    DLL(InitData)(kinds.data());
    DLL(InitChannel)(intervalMs, 1);
    DLL(StartData)(kinds.data(), 0);
    return kinds;
}

/// Fetches all waiting points and gives one channel's.
std::vector<float> Drain(const LibraryCopy& dll, int channel)
{
    std::vector<float> taken;
    for (std::array<float, KatroLogicalChannels> points{}; DLL(GetAllPoints)(points.data()) >= 0;)
        taken.push_back(points[channel - 1]);
    return taken;
}

SimulatedOutputs Outputs(const LibraryCopy& dll)
{
    SimulatedOutputs outputs{};
    DLL(SimGetOutputs)(&outputs);
    return outputs;
}

TEST(NoBoard, SaysSoAndInventsNothing)
{
    const LibraryCopy dll(Channels + "[Board]\nStepped=1\n");
    EXPECT_EQ(Version(dll), "KATRO USB V2.2.6.0, no FW found");
    EXPECT_EQ(DLL(checkcalibration)(), -1);

    const Kinds kinds = StartSampling(dll, 100);
    DLL(SimSetSignal)(13, 5);
    DLL(set_temp)(0, 1);
    DLL(SimAdvance)(5000);
    EXPECT_THAT(Drain(dll, 1), testing::IsEmpty());
    EXPECT_NE(DLL(heater_ready)(1), 0);
    EXPECT_EQ(DLL(get_power)(0), 0);
    EXPECT_EQ(DLL(SetValve)(1, 2), -1);
    EXPECT_EQ(DLL(auto_zero)(), -1);
    std::int32_t number = 0;
    EXPECT_EQ(DLL(GetUVDetGLPParameter)(&number, &number, &number), 0);
    DLL(FreeChannels)(kinds.data(), -1);
    DLL(EndData)();
}

TEST(Sampling, APointIsTheMeanOfItsIntervalOnTheAssignedChannel)
{
    const LibraryCopy dll(Stepped);
    EXPECT_EQ(Version(dll), "KATRO (simulated board) USB V2.2.6.0  Firmware V3.3");
    EXPECT_EQ(StartSampling(dll, 299), (Kinds{5, 9, 6}));
    EXPECT_EQ(DLL(checkcalibration)(), 1);

    DLL(SimSetSignal)(1, 700);
    for (int tick = 1; tick <= 7; ++tick) {
        DLL(SimSetSignal)(13, static_cast<float>(tick));
        DLL(SimAdvance)(100);
    }
    EXPECT_EQ(DLL(checkcalibration)(), 0);
    DLL(InitChannel)(500, 18);

    std::array<float, KatroLogicalChannels> points{};
    points.fill(-1);
    EXPECT_EQ(DLL(GetAllPoints)(points.data()), 2);
    EXPECT_EQ(points, (decltype(points){1.5f, 700, DLL(get_boardtemp)()}));
    EXPECT_THAT(Drain(dll, 1), ElementsAre(3.5, 5.5));

    std::array<float, KatroPhysicalChannels> physical{};
    EXPECT_EQ(DLL(GetAllPhysPoints)(physical.data()), 1);
    EXPECT_THAT((std::array{physical[0], physical[12], physical[26]}), ElementsAre(700, 7, 35));
}

TEST(Sampling, RingsKeepTheLatestPointsWhileAChannelIsStopped)
{
    const LibraryCopy dll(Stepped);
    const Kinds kinds = StartSampling(dll, 100);
    DLL(StopData)(kinds.data(), 2);
    for (int tick = 1; tick <= 300; ++tick) {
        DLL(SimSetSignal)(13, static_cast<float>(tick));
        DLL(SimAdvance)(100);
    }
    EXPECT_THAT(Drain(dll, 1), testing::IsEmpty());

    DLL(StartData)(kinds.data(), 2);
    DLL(SimAdvance)(200);
    EXPECT_THAT(Drain(dll, 1), ElementsAre(47, 48));
    DLL(ClearChannel)(1);
    DLL(SimAdvance)(100);
    EXPECT_THAT(Drain(dll, 1), ElementsAre(300));

    DLL(SimAdvance)(500);
    DLL(InitChannel)(100, 3);
    DLL(EndData)();
    DLL(SimAdvance)(500);
    EXPECT_THAT(Drain(dll, 1), testing::IsEmpty());
}

TEST(Sampling, ARecordingReplaysItsOwnChannelOfTheSignalFile)
{
    const LibraryCopy dll(Stepped + "Signal=Results\\source.rfp\n");
    fs::create_directory(dll.Folder / "Results");
    WriteResultFile(dll.Folder / "Results/source.rfp",
                    {.Segments = {SegmentOf(2, {10, 20, 30}, 500), SegmentOf(1, {0.1f, 0.2f, 0.7f}, 500)}});
    const Kinds kinds = StartSampling(dll, 500);
    DLL(SimAdvance)(1200);
    EXPECT_THAT(Drain(dll, 1), ElementsAre(0.1f, 0.1f));

    DLL(StartData)(kinds.data(), 1);
    DLL(SimAdvance)(1800);
    EXPECT_THAT(Drain(dll, 1), ElementsAre(0.1f, 0.2f, 0.7f, 0.7f));
    DLL(StartData)(kinds.data(), 2);
    DLL(SimAdvance)(1500);
    EXPECT_THAT(Drain(dll, 2), ElementsAre(10, 20, 30));
}

TEST(Sampling, TheThreadDeliversWhileOthersCallAndEndsOnRequest)
{
    const LibraryCopy dll(Channels + "[Board]\nSimulated=1\n");
    const auto letPointsCome = [&] {
        StartSampling(dll, 100);
        for (std::size_t points = 0; points < 2; std::this_thread::yield())
            points += Drain(dll, 1).size();
    };
    {
        const std::jthread other([&](const std::stop_token& stop) {
            for (; !stop.stop_requested(); std::this_thread::yield()) {
                DLL(set_temp)(50, 1);
                DLL(SetValve)(1, 2);
                DLL(DoPeak)(DLL(get_boardtemp)());
            }
        });
        letPointsCome();
        DLL(EndData)();
        letPointsCome();
    }
    DLL(EndData)();
    EXPECT_EQ(Outputs(dll).HeaterPower[0], 0);
    letPointsCome(); // and the library is unloaded with its thread running
}

TEST(Heaters, ReachAndHoldTheSetPointFromBothSides)
{
    const LibraryCopy dll(Stepped + "[Heater2]\nSensor=13\nMaxTemperature=120.6\n[Heater3]\nSensor=0\n");
    StartSampling(dll, 1000);
    EXPECT_EQ(DLL(set_temp)(500, 2), 120);
    EXPECT_EQ(DLL(set_temp)(22, 3), 0);
    EXPECT_EQ(DLL(set_temp)(500, 9), 0);
    DLL(SimAdvance)(1000);
    EXPECT_EQ(DLL(get_power)(1), 1000);
    EXPECT_EQ(DLL(get_power)(0), 0);
    EXPECT_NE(DLL(heater_ready)(2), 0);

    DLL(SimAdvance)(200'000);
    const std::vector<float> warming = Drain(dll, 1);
    EXPECT_LT(std::ranges::max(warming), 122.6);
    EXPECT_NEAR(warming.back(), 120.6, 0.3);
    EXPECT_EQ(DLL(heater_ready)(2), 0);
    EXPECT_NE(DLL(heater_ready)(3), 0);

    EXPECT_EQ(DLL(set_temp)(40, 2), 0);
    DLL(SimAdvance)(1000);
    EXPECT_EQ(Outputs(dll).CoolingValves, 0b10);
    EXPECT_EQ(Outputs(dll).HeaterPower[1], 0);
    DLL(SimAdvance)(100'000);
    EXPECT_EQ(DLL(heater_ready)(2), 0);

    DLL(SimSetSignal)(13, NAN);
    DLL(SimAdvance)(100);
    EXPECT_EQ(Outputs(dll).HeaterPower[1], 0) << "a broken sensor";
}

TEST(Switches, ValvesGoThroughTheirModuleOrDirectly)
{
    const LibraryCopy dll(Stepped);
    std::int16_t modules[KatroValveModules][10]{{32, 7, 2}, {33, 7, 4, 8, 0, 5}};
    DLL(DefineBoardex)(&modules[0][0]);
    for (const std::int16_t valve : std::initializer_list<std::int16_t>{5, 8, 40})
        EXPECT_EQ(DLL(SetValve)(valve, 2), 0);
    EXPECT_EQ(DLL(SetValve)(5, 3), -1);
    EXPECT_EQ(DLL(SetValve)(161, 2), -1);
    EXPECT_EQ(Outputs(dll).ValveModules[33], 0b101);
    EXPECT_EQ(Outputs(dll).DirectValves[40], 1);
    EXPECT_EQ(Outputs(dll).DirectValves[5], 0);
    DLL(SetValve)(8, 1);
    EXPECT_EQ(Outputs(dll).ValveModules[33], 0b100);

    DLL(SimSetInputs)(0b1);
    DLL(SimSetModuleInput)(32, 1);
    DLL(SimSetModuleInput)(33, 1);
    std::int16_t inputs = 0;
    std::int16_t outputs = 0;
    DLL(ReadBox)(1, &inputs, &outputs);
    EXPECT_EQ(inputs, 0b1001) << "a module without valves is not asked";

    std::ranges::fill(modules[1], 0);
    DLL(DefineBoardex)(&modules[0][0]);
    DLL(SetValve)(0, 0);
    EXPECT_EQ(Outputs(dll).ValveModules[33], 0) << "a reset reaches a module that has left the table";
    EXPECT_EQ(Outputs(dll).DirectValves[40], 0);
}

TEST(Switches, OutputsKeepWithinTheirRangesAndOnlyTheFirstInitClearsThem)
{
    const LibraryCopy dll(Stepped);
    DLL(SetEventBit)(1, 2, 1);
    StartSampling(dll, 500);
    for (const std::int16_t bit : std::initializer_list<std::int16_t>{0, 1, 3, 9, 12})
        DLL(SetEventBit)(1, bit, 1);
    DLL(SetEventBit)(1, 3, 0);
    StartSampling(dll, 500);
    std::int16_t inputs = 0;
    std::int16_t outputs = 0;
    DLL(ReadBox)(1, &inputs, &outputs);
    EXPECT_EQ(outputs, 0b1'0000'0001);
    EXPECT_EQ(Outputs(dll).DigitalOutputs, outputs);

    for (const auto& [value, output] : {std::pair{9000, 1}, {7, 2}, {-5, 2}, {100, 8}, {1, 9}, {1, 0}})
        DLL(set_dac_value)(value, output);
    EXPECT_THAT(Outputs(dll).AnalogOutputs, ElementsAre(4095, 0, 0, 0, 0, 0, 0, 100));
}

TEST(Detector, TakesTheCommandsOfItsType)
{
    using Numbers = std::array<std::int32_t, 3>;
    Numbers n{};
    {
        const LibraryCopy dll(Stepped);
        StartSampling(dll, 100);
        DLL(UVDetSetWave)(254);
        DLL(UVDetSetWave)(500);
        EXPECT_EQ(Outputs(dll).Wavelength, 254);

        DLL(SimSetSignal)(13, 12);
        EXPECT_EQ(DLL(auto_zero)(), 0);
        DLL(SimSetSignal)(13, 15);
        DLL(SimSetLampEnergy)(8);
        DLL(SimAdvance)(90'000);
        EXPECT_EQ(Drain(dll, 1).back(), 3);
        EXPECT_LT(DLL(GetLEDDetGLPParameter)(&n[0], &n[1], &n[2]), 0);
        EXPECT_EQ(DLL(GetUVDetGLPParameter)(&n[0], &n[1], &n[2]), 1);
        EXPECT_EQ(n, (Numbers{90, 1, 8}));
    }
    const LibraryCopy dll(Stepped + "[UVDetector]\nType=2\n");
    DLL(UVDetSetWave)(254);
    EXPECT_EQ(Outputs(dll).Wavelength, 0);
    DLL(SimAdvance)(120'000);
    DLL(ResetUVDetGLPParameter)();
    DLL(SimAdvance)(60'000);
    EXPECT_EQ(DLL(GetLEDDetGLPParameter)(&n[0], &n[1], &n[2]), 0);
    EXPECT_EQ(n, (Numbers{1, 0, 3}));
}

TEST(Validation, TheSnapshotHoldsTheSettingsUntilItIsReleasedOrDamaged)
{
    LibraryCopy dll(Stepped);
    const fs::path settings = dll.Folder / "DrovaneView.ini";
    const fs::path snapshot = dll.Folder / "DrovaneView.dat";
    const auto isWritable = [&] {
        return (fs::status(settings).permissions() & fs::perms::owner_write) != fs::perms::none;
    };
    const auto kindsAtNextStart = [&] {
        dll.Restart();
        return StartSampling(dll, 500);
    };

    EXPECT_EQ(DLL(Validation)(1), 0);
    EXPECT_EQ(fs::file_size(snapshot), 38812);
    EXPECT_FALSE(isWritable());
    fs::remove(settings);
    ASSERT_TRUE(formats::ReplaceFile(settings, "[PhysicalChannels]\nChannel1=2\n"));
    EXPECT_EQ(kindsAtNextStart(), (Kinds{5, 9, 6}));

    std::string damaged = *formats::ReadFile(snapshot, std::numeric_limits<std::uintmax_t>::max());
    damaged[5] ^= 1;
    ASSERT_TRUE(formats::ReplaceFile(snapshot, damaged));
    EXPECT_EQ(kindsAtNextStart(), Kinds{9});

    EXPECT_EQ(DLL(Validation)(1), 0);
    EXPECT_EQ(DLL(Validation)(0), 0);
    EXPECT_FALSE(fs::exists(snapshot));
    EXPECT_TRUE(isWritable());

    fs::remove(settings);
    EXPECT_EQ(DLL(Validation)(1), 1);
    fs::remove(snapshot);
    fs::create_directories(snapshot / "in the way");
    EXPECT_EQ(DLL(Validation)(1), 2);
    EXPECT_EQ(DLL(Validation)(0), 2);
}

} // namespace
} // namespace dv::test
