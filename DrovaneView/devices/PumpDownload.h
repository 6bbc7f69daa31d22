#pragma once

#include "common/Settings.h"
#include "devices/Pumps.h"
#include "method/Method.h"

namespace dv::devices {

/// The "TIME=" rows of a pump's program; none when the method has no composition line for that pump. A FLASH line
/// sends `flashFlow`.
QStringList PumpProgramRows(const method::Method& method, Pump pump, float flashFlow);

/// Hands the pump lines of the run's method to the pump systems, which run them by themselves.
class PumpDownload : public QObject {
public:
    PumpDownload(CommandRing& ring, OperationProgress& progress, Pumps& pumps, const Configuration& config,
                 const Settings& settings);

    /// Waits for an operation in progress, queues the download as a batch and then calls `then`, without waiting for
    /// the answers. Pumps::Stop, a newer download and the shut-down cancel one that still waits, `then` included.
    /// Without a major pump to ask, its flow becomes that of the last flow line among the first `executedLines`.
    void SendTimeTable(const method::Method& method, int executedLines = 0, std::function<void()> then = {});

    /// The latest download had a FLASH line: the run's start asks for the flow.
    bool FlashFlowInTable() const { return flashFlowInTable; }

private:
    void Download(const method::Method& method, Pump pump, int executedLines);
    void Simulate(const method::Method& method, int executedLines);

    CommandRing& ring;
    OperationProgress& progress;
    Pumps& pumps;
    const Configuration& config;
    const Settings& settings;
    std::set<Pump> programmed;
    /// A waiting download goes out only if this has not changed.
    int request = 0;
    bool flashFlowInTable = false;
};

} // namespace dv::devices
