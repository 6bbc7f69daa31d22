#pragma once

#include "formats/MethodRecords.h"
#include "visualisation/Scene.h"

namespace dv::visualisation {

/// The method editor's simulation mode: the diagram shows what a line would set. No device hears of it.
class LinePreview : public QObject {
public:
    static constexpr Milliseconds BlinkInterval{250};

    LinePreview(Scene& scene, const DiagramStore& store, const Configuration& config, Operator& user);

    /// Switching off brings the real device states back.
    void SetSimulationMode(bool on);
    bool SimulationMode() const { return simulating; }
    /// The sound file is that of the line's method.
    void ShowLineSettings(const formats::TimeTableLine& line, const QString& soundFile);
    /// Every BlinkInterval.
    void BlinkChangedObjects();

private:
    /// The first entry whose key contains the text.
    std::optional<int> FindDeviceEntry(const QString& text) const;
    void ShowLabel(const QString& key, const QString& caption);
    void ShowState(const QString& key, int state);
    void ShowComposition(const formats::TimeTableLine& line, const QString& pump);
    void ShowFlow(const formats::TimeTableLine& line, const QString& pump);
    void ShowWait(const formats::TimeTableLine& line);
    void ShowValve(const formats::TimeTableLine& line);
    void ShowInformation(const QString& text);

    Scene& scene;
    const DiagramStore& store;
    const Configuration& config;
    Operator& user;
    bool simulating = false;
    std::vector<ObjectRef> changedObjects;
};

} // namespace dv::visualisation
