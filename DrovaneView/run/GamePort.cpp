#include "run/GamePort.h"

#include "devices/SwitchStates.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

namespace dv::run {

std::uint16_t GamePort::Buttons()
{
    if (descriptor < 0)
        descriptor = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return buttons;

    js_event event{};
    ssize_t size = 0;
    while ((size = ::read(descriptor, &event, sizeof event)) == sizeof event) {
        if (event.type & JS_EVENT_BUTTON)
            devices::SetBit(buttons, event.number + 1, event.value != 0);
    }
    if (size < 0 && errno != EAGAIN && errno != EINTR)
        Close();
    return buttons;
}

void GamePort::Close()
{
    if (descriptor >= 0)
        ::close(std::exchange(descriptor, -1));
}

} // namespace dv::run
