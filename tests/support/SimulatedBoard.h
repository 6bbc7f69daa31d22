#pragma once

#include "KATRO/KATRO.h"
#include "common/LoadedBoardLibrary.h"
#include "formats/IniFile.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>

#include <dlfcn.h>

namespace dv::test {

/// The real library on its simulated board, without its thread, and the far side of that board's connectors.
/// FakeBoard is handier; this one is for tests that must go through the library itself.
class SimulatedBoard : public LoadedBoardLibrary {
public:
    /// Puts the library into the folder and adds the simulation to the settings file there. Logical channels that the
    /// file does not assign get the physical channel of their own number.
    explicit SimulatedBoard(const std::filesystem::path& programFolder)
        : LoadedBoardLibrary(Install(programFolder), [](const Failure& f) { ADD_FAILURE() << f.Description; })
    {}

    /// In whole 100 ms.
    void Advance(std::chrono::milliseconds time)
    {
        library.Call<decltype(SimAdvance)>("SimAdvance", static_cast<std::int32_t>(time.count()));
    }
    void SetSignal(std::int16_t physicalChannel, float value)
    {
        library.Call<decltype(SimSetSignal)>("SimSetSignal", physicalChannel, value);
    }
    void SetInputs(std::int16_t inputs) { library.Call<decltype(SimSetInputs)>("SimSetInputs", inputs); }
    SimulatedOutputs Outputs()
    {
        SimulatedOutputs outputs{};
        library.Call<decltype(SimGetOutputs)>("SimGetOutputs", &outputs);
        return outputs;
    }

    void FeedSerial(const QByteArray& bytes) { library.Call<decltype(SimFeedRS)>("SimFeedRS", bytes.constData()); }
    QByteArray TakeSerial()
    {
        QByteArray bytes;
        for (char text[KatroTextSize]; library.CallOr<decltype(SimTakeRS)>(0, "SimTakeRS", text) > 0;)
            bytes += text;
        return bytes;
    }

private:
    static QString Install(const std::filesystem::path& folder)
    {
        formats::IniFile settings = *formats::IniFile::Load(folder / "DrovaneView.ini");
        settings.Set("Board", "Simulated", "1");
        settings.Set("Board", "Stepped", "1");
        for (int channel = 1; channel <= KatroLogicalChannels; ++channel) {
            if (const std::string key = "Channel" + std::to_string(channel); !settings.Find("PhysicalChannels", key))
                settings.Set("PhysicalChannels", key, std::to_string(channel));
        }
        EXPECT_TRUE(settings.Save(folder / "DrovaneView.ini"));
        std::filesystem::copy_file(BuiltProgramFolder() / FileName, folder / FileName,
                                   std::filesystem::copy_options::skip_existing);
        // A program that a test ends as a crash would lets the library go, while this board still speaks to it.
        EXPECT_NE(dlopen((folder / FileName).c_str(), RTLD_NOW | RTLD_NODELETE), nullptr) << dlerror();
        return QString::fromStdString(folder / FileName);
    }
};

} // namespace dv::test
