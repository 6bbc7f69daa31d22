// fuzzer --list                       names the targets
// fuzzer --target=NAME --seed=FOLDER  writes the target's seeds
// fuzzer --target=NAME ...            fuzzes, or replays files; the other arguments are libFuzzer's

#include "Target.h"

#include <QGuiApplication>

#include <iostream>

namespace dv::fuzz {
namespace {

const Target* chosen = nullptr;

Ground& TheGround()
{
    static Ground ground;
    return ground;
}

std::optional<QString> Option(const QString& prefix)
{
    for (const QString& argument : QCoreApplication::arguments()) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return std::nullopt;
}

void WriteSeeds(const QString& folder)
{
    int number = 0;
    for (const std::string& seed : chosen->Seeds(TheGround()))
        TheGround().Write(QDir(folder).absoluteFilePath("seed-" + QString::number(++number)),
                          QByteArray::fromStdString(seed));
}

void Begin()
{
    const bool listing = Option("--list").has_value();
    for (const auto targets : {FileTargets(), WireTargets()}) {
        for (const Target& target : targets) {
            if (listing)
                std::cout << target.Name << '\n';
            if (Option("--target=").value_or("").toStdString() == target.Name)
                chosen = &target;
        }
    }
    if (listing)
        std::exit(EXIT_SUCCESS);
    if (!chosen) {
        std::cerr << "No such target; --list names them\n";
        std::exit(EXIT_FAILURE);
    }
    TheGround();
    if (const auto folder = Option("--seed=")) {
        WriteSeeds(*folder);
        std::exit(EXIT_SUCCESS);
    }
}

} // namespace

void Require(bool holds, const char* promise)
{
    if (holds)
        return;
    std::cerr << "SUMMARY: not true: " << promise << '\n';
    std::abort();
}

} // namespace dv::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QGuiApplication application(*argc, *argv);
    dv::fuzz::Begin();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size)
{
    dv::fuzz::chosen->Take(dv::fuzz::TheGround(), {bytes, size});
    return 0;
}
