#pragma once

#include "common/Configuration.h"

#include <QStringList>

/// The entries of the lists that several pages and the report share. Entry k stands for number k + 1.
namespace dv::setup {

/// NumberedEntries("Bit ", 8) is "Bit 1" to "Bit 8".
QStringList NumberedEntries(const QString& prefix, int count);

QStringList AddressEntries();
/// `linkPrefix` is what the TCP links are called.
QStringList PortEntries(const QString& linkPrefix);
QStringList OutputEntries(const Configuration& config);
QStringList InputEntries(const Configuration& config);

QString ValveEntry(const Configuration& config, int valve);
/// Without valves, one entry that says so.
QStringList ValveEntries(const Configuration& config);
/// Empty for a valve that is not configured.
QStringList PositionEntries(const Configuration& config, int valve);

QStringList SyringeEntries();
/// Of the valve of syringe type 1 to 16; 0 for any other.
int SyringeValvePositions(int syringeType);

inline constexpr int UserChannelSourceCount = 17;
/// By list index; empty for none.
QString SourceName(const Configuration& config, int source);

inline constexpr const char* CoefficientPattern = "0.0000 e-00";

} // namespace dv::setup
