#pragma once

#include "method/Descriptions.h"

#include <QStringList>

namespace dv::editor {

/// The entries of the editor's lists, with the names that the setup gives. Lines and events store a place in these
/// lists, so their order is part of the file format.
class EditorLists {
public:
    EditorLists(const Configuration& config, const Settings& settings) : config(config), words(config, settings) {}

    /// The wording of the grids.
    const method::Descriptions& Words() const { return words; }

    QStringList Channels() const;
    QStringList AnalogOutputs() const;
    QStringList DigitalOutputs() const;
    QStringList TemperatureZones() const;
    QStringList VirtualSwitches() const;
    QStringList Dispensers() const;
    /// Without " All Valves".
    QStringList Valves() const;
    /// " Position 1" and so on; none for a valve that is not configured.
    QStringList ValvePositions(int valve) const;

    QStringList WaitInputs() const;
    QStringList LogItems() const;
    QStringList ThresholdSources() const;

    QStringList ThresholdDevices() const;
    QStringList ThresholdOperations(int device) const;
    QStringList SamplingDevices() const;
    QStringList SamplingOperations(int device) const;

private:
    QStringList Signals(method::SignalKind kind, int count) const;
    QString WaitInput(method::Signal input) const;
    QStringList OperationsOf(const method::EventAction& action) const;

    const Configuration& config;
    method::Descriptions words;
};

} // namespace dv::editor
