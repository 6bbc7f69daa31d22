#pragma once

#include "common/Configuration.h"

#include <optional>

/// What devices are called. Any number may be asked for: one outside its table has no name of the user's.
namespace dv {

/// The user's name while it is switched on, for texts that have a default wording of their own.
std::optional<QString> UserOutputName(const Configuration& config, int output);
std::optional<QString> UserInputName(const Configuration& config, int input);
std::optional<QString> UserValveName(const Configuration& config, int valve);
std::optional<QString> UserValvePositionName(const Configuration& config, int valve, int position);
std::optional<QString> UserDispenserName(const Configuration& config, int dispenser);
std::optional<QString> UserDispenserPositionName(const Configuration& config, int dispenser, int position);

/// The user's name, or else "Digital Output No. 3", "Digital Input No. 3", "Valve 3", "Dispenser 3".
QString OutputName(const Configuration& config, int output);
QString InputName(const Configuration& config, int input);
QString ValveName(const Configuration& config, int valve);
QString DispenserName(const Configuration& config, int dispenser);
/// "Channel 19" for a channel that does not exist.
QString ChannelName(const Configuration& config, int channel);

} // namespace dv
