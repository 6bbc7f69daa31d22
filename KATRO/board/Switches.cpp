#include "KATRO/board/Switches.h"

namespace dv::katro {
namespace {

constexpr int EnergisedPosition = 2;
constexpr int ModuleInputBits = 8;

template <class Bits>
Bits WithMask(Bits bits, int mask, bool set)
{
    return static_cast<Bits>(set ? bits | mask : bits & ~mask);
}

} // namespace

void Switches::DefineModules(std::span<const ValveModule> modules)
{
    valves.clear();
    moduleInputs.clear();
    for (const ValveModule& module : modules) {
        if (!InRange(module.I2CAddress, 0, I2CAddresses - 1) || module.Valves == ValveModule().Valves)
            continue;
        moduleOutputs.try_emplace(module.I2CAddress);
        for (std::size_t pin = 0; pin < module.Valves.size(); ++pin) {
            if (module.Valves[pin] != 0)
                valves[module.Valves[pin]] = {module.I2CAddress, 1 << pin};
        }
        if (InRange(module.InputBit, 1, ModuleInputBits))
            moduleInputs.push_back({module.I2CAddress, 1 << (module.InputBit - 1)});
    }
}

bool Switches::SetValve(int valve, int position)
{
    if (valve == 0)
        return position == 0 && ReleaseAllValves();
    if (!InRange(position, 0, EnergisedPosition))
        return false;

    const bool energised = position == EnergisedPosition;
    const auto link = valves.find(valve);
    if (link == valves.end())
        return InRange(valve, 1, DirectValves) && board.WriteDirectValve(valve, energised);

    const auto [address, mask] = link->second;
    moduleOutputs[address] = WithMask(moduleOutputs[address], mask, energised);
    return board.WriteValveModule(address, moduleOutputs[address]);
}

bool Switches::ReleaseAllValves()
{
    bool allReached = true;
    for (auto& [address, bits] : moduleOutputs) {
        bits = 0;
        allReached &= board.WriteValveModule(address, bits);
    }
    for (int address = 1; address <= DirectValves; ++address)
        allReached &= board.WriteDirectValve(address, false);
    return allReached;
}

void Switches::SetOutput(int output, bool on)
{
    if (!InRange(output, 1, DigitalOutputs))
        return;
    outputs = WithMask(outputs, 1 << (output - 1), on);
    board.WriteOutputs(outputs);
}

void Switches::AllOutputsOff()
{
    outputs = 0;
    board.WriteOutputs(outputs);
}

std::uint16_t Switches::Inputs()
{
    std::uint16_t inputs = board.ReadInputs();
    for (const Link& link : moduleInputs) {
        if (board.ReadValveModuleInput(link.I2CAddress))
            inputs = WithMask(inputs, link.Mask, true);
    }
    return inputs;
}

} // namespace dv::katro
