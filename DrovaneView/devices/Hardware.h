#pragma once

#include "formats/Result.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>

namespace dv::devices {

/// The Braxtel interfaces. The value is the place in `SerialDevices`.
enum class BraxtelDeviceNo { MajorPump = 1, MinorPump, Autosampler, UvDetector, Collector, SolventCooler, EventBox };

enum class Pump { Major = 1, Minor };
inline constexpr std::array BothPumps{Pump::Major, Pump::Minor};

constexpr int NumberOf(BraxtelDeviceNo device)
{
    return static_cast<int>(device);
}

constexpr BraxtelDeviceNo InterfaceOf(Pump pump)
{
    return static_cast<BraxtelDeviceNo>(pump);
}

/// A serial port or a TCP link. No call waits, and destroying the line closes it.
class Line {
public:
    /// No buffer of received bytes grows beyond this.
    static constexpr int BufferLimit = 16 * 1024;

    virtual ~Line() = default;

    /// False while a link is still connecting.
    virtual bool IsOpen() const = 0;
    /// Fails once the line has broken.
    virtual Status Health() const = 0;
    virtual void Write(const QByteArray& bytes) = 0;
    /// What has arrived since the last call.
    virtual QByteArray Read() = 0;
};

/// One copy of the pump adapter, under the names that it exports.
class PumpAdapter {
public:
    virtual ~PumpAdapter() = default;

    virtual void pc_input(const QByteArray& frame) = 0;
    virtual QByteArray pc_output() = 0;
    virtual void device_input(const QByteArray& bytes) = 0;
    virtual QByteArray device_output() = 0;
};

/// All that lies between the program and its instruments, apart from the board.
class Hardware {
public:
    virtual ~Hardware() = default;

    /// At 9600 baud, 8 data bits and no parity.
    virtual Result<std::unique_ptr<Line>> OpenSerialPort(const QString& device, int stopBits) = 0;
    /// Begins to connect.
    virtual std::unique_ptr<Line> Connect(const QString& host, quint16 port) = 0;
    virtual PumpAdapter& AdapterOf(Pump pump) = 0;
};

} // namespace dv::devices
