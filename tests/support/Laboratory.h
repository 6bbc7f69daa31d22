#pragma once

#include "common/SetupFile.h"
#include "method/MethodFile.h"
#include "support/InstrumentServers.h"
#include "support/ProgramRig.h"

namespace dv::test {

/// A program folder set up for real work: the library's simulated board, and the major pump behind TCP link 1.
struct Laboratory : ProgramRig {
    /// The board's inputs of the channels 1 and 2.
    static constexpr std::int16_t UvInput = 13, ActivityInput = 1;

    Laboratory()
    {
        Set("MainWindow", "DemoVersion", "0");
        Set("Board", "Simulated", "1");
        Set("PUMPS", "MajorControl", "SERIAL_BRAXTEL");
        Link(1, *pumpLink);
        Configure([](Configuration& config) { config.SerialDevices[1].Port = devices::LinkPort(1); });
    }

    using ProgramRig::Launch;
    /// With another clock or operator than the rig's, which must outlive `program`. No time passes.
    void Launch(const Clock& time, Operator& screen)
    {
        program = std::make_unique<mainwindow::Program>(
            mainwindow::Environment{.AppPath = folder.AppPath,
                                    .Time = time,
                                    .User = screen,
                                    .Printers = printers,
                                    .ShowSplash = false,
                                    .ControlPort = 0,
                                    .OwnSocket = environment.OwnSocket,
                                    .DataSystemSocket = environment.DataSystemSocket});
        program->Start();
    }

    void Link(int number, const SocketServer& server) const
    {
        Set("WinsockPorts", ("Port" + std::to_string(number)).c_str(), "127.0.0.1," + server.Port());
    }

    /// Changes the setup file, for the next Launch.
    void Configure(const std::function<void(Configuration&)>& change) const
    {
        SetupFile file = *DecodeSetupFile(ReadBytes("DrovaneView.cfg").toStdString());
        change(file.Records);
        ASSERT_TRUE(formats::ReplaceFile(scratch / "DrovaneView.cfg", EncodeSetupFile(file)));
    }

    /// A method that pumps 2 ml/min and has these lines. Its results are "<stem of the path>_0001" and so on.
    void SaveMethod(const QString& path, const std::vector<method::TimeTableLine>& lines) const
    {
        using namespace method;
        Method made;
        ClearTimeTable(made, FactoryConfiguration().PrintOptions, clock.Now());
        made.Header.ResultFileNaming = {.PartCount = 1, .AutoIncrement = true};
        made.Header.ResultFileNaming.Parts[1] = static_cast<std::int16_t>(ResultNamePart::TimeControlFile);
        made.Lines = {MakeLine(0, TimeTableFunction::CompositionMajorPump, CompositionLine{{100, 0, 0, 0}}),
                      MakeLine(0, TimeTableFunction::FlowrateMajorPump, FlowLine{2})};
        made.Lines.insert(made.Lines.end(), lines.begin(), lines.end());
        ASSERT_TRUE(WriteMethodFile(folder.File(path), made));
    }

    /// Throws when it cannot be read, which ends the test.
    formats::ResultFile ReadResult(const QString& path) const
    {
        Result<formats::ResultFile> file = results::ReadResultFile(folder.File(path));
        if (!file)
            throw std::runtime_error(path.toStdString() + ": " + file.Error().Description);
        return *std::move(file);
    }

    /// Resetting it breaks the link.
    std::optional<SocketServer> pumpLink{std::in_place, majorPump};
};

} // namespace dv::test
