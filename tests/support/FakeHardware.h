#pragma once

#include "Braxtel/Adapter.h"
#include "devices/Ports.h"
#include "support/FakeInstruments.h"

#include <map>

namespace dv::test {

/// The real pump adapter without its thread: it cycles when the test lets time pass.
class SteppedAdapter final : public devices::PumpAdapter {
public:
    /// Every frame it was given.
    QByteArrayList Frames;

    void Advance(Milliseconds span)
    {
        for (now += span; cycled + braxtel::Adapter::CyclePeriod <= now;) {
            cycled += braxtel::Adapter::CyclePeriod;
            // Most tests never use it, and an hour is 400,000 cycles.
            if (used)
                adapter.Cycle(InSeconds(cycled));
        }
    }

    void pc_input(const QByteArray& frame) override
    {
        Frames += frame;
        adapter.PcInput(frame.toStdString());
    }
    QByteArray pc_output() override { return BytesOf(adapter.PcOutput()); }
    void device_input(const QByteArray& bytes) override
    {
        used = true;
        adapter.DeviceInput(bytes.toStdString());
    }
    QByteArray device_output() override { return BytesOf(adapter.DeviceOutput()); }

private:
    static QByteArray BytesOf(const auto& text) { return QByteArrayView(text.View()).toByteArray(); }

    braxtel::Adapter adapter;
    Milliseconds now{};
    Milliseconds cycled{};
    bool used = false;
};

/// Lines in memory. Serial port n is the device "COMn", and link n is the TCP port n of any host; all are there,
/// with or without an instrument, until they are unplugged.
class FakeHardware final : public devices::Hardware {
public:
    struct Wire {
        std::vector<FakeInstrument*> Instruments;
        /// Every byte that the program has written.
        QByteArray Sent;
        /// Waits to be read, ahead of what the instruments say.
        QByteArray Incoming;
        /// A serial port cannot be opened, a link does not connect, and either breaks if it is open.
        bool Unplugged = false;
        bool Open = false;
        int StopBits = 0;
    };

    std::map<PortNumber, Wire> Wires;
    SteppedAdapter MajorAdapter;
    SteppedAdapter MinorAdapter;

    /// Several can share a line. The instrument has to live as long as the line is used.
    void Plug(PortNumber port, FakeInstrument& instrument) { Wires[port].Instruments.push_back(&instrument); }

    Result<std::unique_ptr<devices::Line>> OpenSerialPort(const QString& device, int stopBits) override
    {
        Wire& wire = Wires[device.mid(QString("COM").size()).toInt()];
        if (wire.Unplugged)
            return Failure{"No such file or directory"};
        wire.StopBits = stopBits;
        return std::unique_ptr<devices::Line>(std::make_unique<WireLine>(wire));
    }

    std::unique_ptr<devices::Line> Connect(const QString&, quint16 port) override
    {
        return std::make_unique<WireLine>(Wires[devices::LinkPort(port)]);
    }

    devices::PumpAdapter& AdapterOf(devices::Pump pump) override
    {
        return pump == devices::Pump::Major ? MajorAdapter : MinorAdapter;
    }

private:
    class WireLine final : public devices::Line {
    public:
        explicit WireLine(Wire& wire) : wire(wire) { wire.Open = !wire.Unplugged; }
        ~WireLine() override { wire.Open = false; }

        bool IsOpen() const override { return wire.Open; }
        Status Health() const override { return wire.Open && wire.Unplugged ? Status(Failure{"Unplugged"}) : Status(); }

        void Write(const QByteArray& bytes) override
        {
            wire.Sent += bytes;
            for (FakeInstrument* instrument : wire.Instruments)
                instrument->Write(bytes);
        }

        QByteArray Read() override
        {
            for (FakeInstrument* instrument : wire.Instruments)
                wire.Incoming += instrument->Read();
            return std::exchange(wire.Incoming, {});
        }

    private:
        Wire& wire;
    };
};

} // namespace dv::test
