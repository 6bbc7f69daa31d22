#include "devices/SystemHardware.h"

#include "Braxtel/Braxtel.h"
#include "common/SharedLibrary.h"
#include "common/Text.h"

#include <QNetworkProxy>
#include <QSerialPort>
#include <QTcpSocket>

namespace dv::devices {
namespace {

template <class Device>
class DeviceLine : public Line {
public:
    DeviceLine() { device.setReadBufferSize(BufferLimit); }

    Status Health() const override { return health; }
    QByteArray Read() override { return device.readAll(); }

    void Write(const QByteArray& bytes) override
    {
        // A peer that takes nothing is as good as silent; what it is sent must not pile up here.
        if (device.bytesToWrite() > BufferLimit)
            return;
        device.write(bytes);
        device.flush();
    }

protected:
    void Break() { health = FailureOf(device.errorString()); }

    Status health;
    Device device;
};

class SerialLine final : public DeviceLine<QSerialPort> {
public:
    Status Open(const QString& name, int stopBits)
    {
        device.setPortName(name);
        device.setBaudRate(QSerialPort::Baud9600);
        device.setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
        if (!device.open(QIODevice::ReadWrite))
            return FailureOf(device.errorString());
        QObject::connect(&device, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
            if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError)
                Break();
        });
        return {};
    }

    bool IsOpen() const override { return device.isOpen(); }
};

class SocketLine final : public DeviceLine<QTcpSocket> {
public:
    SocketLine(const QString& host, quint16 port)
    {
        QObject::connect(&device, &QTcpSocket::errorOccurred, [this] { Break(); });
        QObject::connect(&device, &QTcpSocket::connected,
                         [this] { device.setSocketOption(QAbstractSocket::LowDelayOption, 1); });
        device.setProxy(QNetworkProxy::NoProxy);
        device.connectToHost(host, port);
    }

    bool IsOpen() const override { return device.state() == QAbstractSocket::ConnectedState; }
};

class LoadedAdapter final : public PumpAdapter {
public:
    LoadedAdapter(const QString& path, ErrorLog& errors)
        : library(path, [&errors, path](const Failure& failure) {
              errors.LogError(FileNameOf(path), ToQString(failure.Description));
          })
    {}

    ~LoadedAdapter() override
    {
        if (called)
            library.Call<decltype(::stop_thread)>("stop_thread");
    }

    void pc_input(const QByteArray& frame) override
    {
        Call<decltype(::pc_input)>("pc_input", UnusedPort, frame.constData());
    }

    QByteArray pc_output() override
    {
        char answer[BraxtelAnswerSize] = {};
        Call<decltype(::pc_output)>("pc_output", answer);
        return TextIn(answer);
    }

    void device_input(const QByteArray& bytes) override
    {
        static_assert(Line::BufferLimit <= std::numeric_limits<std::int16_t>::max());
        Call<decltype(::device_input)>("device_input", bytes.constData(), static_cast<std::int16_t>(bytes.size()));
    }

    QByteArray device_output() override
    {
        char command[BraxtelPumpCommandSize] = {};
        Call<decltype(::device_output)>("device_output", UnusedPort, command);
        return TextIn(command);
    }

private:
    static constexpr std::int32_t UnusedPort = 0;

    static QByteArray TextIn(std::span<const char> buffer)
    {
        return QByteArrayView(formats::TrimNul({buffer.data(), buffer.size()})).toByteArray();
    }

    template <class Signature>
    void Call(const char* name, auto... arguments)
    {
        if (auto* function = library.Bind<Signature>(name)) {
            called = true;
            function(arguments...);
        }
    }

    SharedLibrary library;
    bool called = false;
};

} // namespace

SystemHardware::SystemHardware(const ProgramFolder& folder, ErrorLog& errors)
    : majorAdapter(std::make_unique<LoadedAdapter>(folder.File("Major.dll"), errors)),
      minorAdapter(std::make_unique<LoadedAdapter>(folder.File("Minor.dll"), errors))
{}

Result<std::unique_ptr<Line>> SystemHardware::OpenSerialPort(const QString& device, int stopBits)
{
    auto line = std::make_unique<SerialLine>();
    if (const Status opened = line->Open(device, stopBits); !opened)
        return opened.Error();
    return std::unique_ptr<Line>(std::move(line));
}

std::unique_ptr<Line> SystemHardware::Connect(const QString& host, quint16 port)
{
    return std::make_unique<SocketLine>(host, port);
}

} // namespace dv::devices
