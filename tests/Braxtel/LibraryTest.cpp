#include "Braxtel/Braxtel.h"
#include "support/FakeS1025.h"
#include "support/ScratchFolder.h"

#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <thread>

namespace dv::braxtel {
namespace {

using testing::HasSubstr;

/// One of the built copies with its worker running, and a pump behind it.
class LoadedCopy {
public:
    explicit LoadedCopy(const char* name) : handle(::dlopen((test::BuiltProgramFolder() / name).c_str(), RTLD_NOW))
    {
        if (!handle)
            throw std::runtime_error(::dlerror());
    }
    ~LoadedCopy() { ::dlclose(handle); }

    template <class Function>
    Function* Bind(const char* name) const
    {
        return reinterpret_cast<Function*>(::dlsym(handle, name));
    }

    void Give(const char* frame) { EXPECT_EQ(Bind<decltype(pc_input)>("pc_input")(3, frame), 0); }

    std::string Answer()
    {
        char buffer[BraxtelAnswerSize];
        const int32_t size = Bind<decltype(pc_output)>("pc_output")(buffer);
        EXPECT_EQ(size, std::ssize(std::string_view(buffer)) + 1);
        return buffer;
    }

    void RelayUntil(const std::function<bool()>& done)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            char command[BraxtelPumpCommandSize];
            Pump.Write({command, std::size_t(Bind<decltype(device_output)>("device_output")(3, command) - 1)});
            const std::string bytes = Pump.Read();
            Bind<decltype(device_input)>("device_input")(bytes.data(), static_cast<int16_t>(bytes.size()));
            std::this_thread::yield();
        }
    }

    std::string Send(const char* frame)
    {
        std::string answer;
        Give(frame);
        RelayUntil([&] { return !(answer = Answer()).empty(); });
        return answer;
    }

    test::FakeS1025 Pump;

private:
    void* handle;
};

TEST(Library, TwoCopiesShareNothing)
{
    LoadedCopy major("Major.dll");
    LoadedCopy minor("Minor.dll");
    EXPECT_THAT(major.Send("#1ID!"), HasSubstr("DEVICE(1) is TR517K"));
    EXPECT_EQ(major.Send("#1SOLV=50,50,0:VALUE=4!"), "\r\n <OK>");
    major.RelayUntil([&] { return major.Pump.Running; });
    EXPECT_EQ(major.Pump.Flow, 2);

    EXPECT_THAT(minor.Send("#1ASK!"), HasSubstr("SOLV(100.0,0.0,0.0,0.0)\r\nVALUE(1.00)"));
    EXPECT_THAT(minor.Pump.TakeOrders(), testing::IsEmpty());

    minor.Bind<decltype(stop_thread)>("stop_thread")();
    minor.Bind<decltype(stop_thread)>("stop_thread")();
    minor.Give("#1ASK!");
    for (int i = 0; i < 5; ++i)
        EXPECT_THAT(major.Send("#1ASK!"), HasSubstr("VALUE(4.00)"));
    EXPECT_EQ(minor.Answer(), "");
}

TEST(Library, TracesUntilTheCallbackIsTakenAway)
{
    static std::atomic<int> traces;
    traces = 0;
    const BraxtelTraceCallback count = [](const char*) { ++traces; };
    LoadedCopy copy("Major.dll");
    const auto registerOutput = copy.Bind<decltype(register_output)>("register_output");
    EXPECT_EQ(registerOutput(count), count);
    copy.Bind<decltype(device_input)>("device_input")("!", -1);
    copy.Send("#1ID!");
    EXPECT_GE(traces, 1);

    registerOutput(nullptr);
    traces = 0;
    copy.Send("#1SOLV=100,0,0!");
    copy.RelayUntil([&] { return copy.Pump.Running; });
    EXPECT_EQ(traces, 0);
}

} // namespace
} // namespace dv::braxtel
