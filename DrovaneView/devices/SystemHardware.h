#pragma once

#include "common/ErrorLog.h"
#include "devices/Hardware.h"

namespace dv::devices {

/// The computer's serial ports and sockets, and "Major.dll" and "Minor.dll" of the program folder. Each of the two is
/// loaded at its first call; its thread ends with this object.
class SystemHardware final : public Hardware {
public:
    SystemHardware(const ProgramFolder& folder, ErrorLog& errors);

    Result<std::unique_ptr<Line>> OpenSerialPort(const QString& device, int stopBits) override;
    std::unique_ptr<Line> Connect(const QString& host, quint16 port) override;
    PumpAdapter& AdapterOf(Pump pump) override { return pump == Pump::Major ? *majorAdapter : *minorAdapter; }

private:
    std::unique_ptr<PumpAdapter> majorAdapter;
    std::unique_ptr<PumpAdapter> minorAdapter;
};

} // namespace dv::devices
