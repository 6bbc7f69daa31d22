#pragma once

#include <QString>

#include <cstdint>

namespace dv::run {

/// The buttons of a joystick, which serve as foot switches. It may be plugged in and out at any time.
class GamePort {
public:
    static inline const QString FirstJoystick = QStringLiteral("/dev/input/js0");

    explicit GamePort(const QString& device) : device(device) {}
    GamePort(const GamePort&) = delete;
    GamePort& operator=(const GamePort&) = delete;
    ~GamePort() { Close(); }

    /// Bit n - 1 is button n. It never waits; without a joystick the buttons stay as they were last seen.
    std::uint16_t Buttons();

private:
    void Close();

    QString device;
    int descriptor = -1;
    std::uint16_t buttons = 0;
};

} // namespace dv::run
