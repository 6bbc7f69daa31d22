#include "Braxtel/Braxtel.h"

#include "Braxtel/AdapterWorker.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <tuple>
#include <unistd.h>

namespace {

using namespace dv::braxtel;

/// A tone from the console's speaker or, without the right to it, the terminal's bell. Neither waits.
void Beep()
{
    constexpr unsigned long SpeakerClockHertz = 1'193'180;
    constexpr unsigned long Hertz = 880;
    constexpr unsigned long Milliseconds = 10;
    const int terminal = ::open("/dev/tty", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0)
        return;
    if (::ioctl(terminal, KDMKTONE, Milliseconds << 16 | SpeakerClockHertz / Hertz) != 0)
        std::ignore = ::write(terminal, "\a", 1);
    ::close(terminal);
}

int32_t CopyOut(std::string_view text, char* buffer)
{
    buffer[text.copy(buffer, text.size())] = '\0';
    return static_cast<int32_t>(text.size()) + 1;
}

// Each loaded copy has its own pair: loading starts the worker, and unloading joins it.
Adapter adapter(Beep);
AdapterWorker worker(adapter);

} // namespace

int32_t pc_input(int32_t, const char* text)
{
    if (text)
        adapter.PcInput(text);
    return 0;
}

int32_t pc_output(char* buffer)
{
    return CopyOut(adapter.PcOutput().View(), buffer);
}

void device_input(const char* text, int16_t length)
{
    if (text && length > 0)
        adapter.DeviceInput({text, static_cast<std::size_t>(length)});
}

int32_t device_output(int32_t, char* buffer)
{
    return CopyOut(adapter.DeviceOutput().View(), buffer);
}

void stop_thread(void)
{
    worker.Stop();
}

BraxtelTraceCallback register_output(BraxtelTraceCallback callback)
{
    adapter.RegisterOutput(callback);
    return callback;
}
