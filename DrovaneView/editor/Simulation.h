#pragma once

#include "editor/EditorDocument.h"

namespace dv::editor {

/// The editor's simulation mode, in which the flow diagram shows what the selected line would set.
class Simulation : public QObject {
    Q_OBJECT
public:
    explicit Simulation(const EditorDocument& document);

    /// Meanwhile the diagram must not be given live values.
    bool IsOn() const { return on; }
    void SetOn(bool wanted);

signals:
    /// After switching off, the diagram needs the real device states back.
    void Switched(bool on);
    /// Only while the mode is on: for the line that is selected when it begins, and for every later selection.
    void LineShown(const dv::formats::TimeTableLine& line);

private:
    void ShowSelectedLine();

    const EditorDocument& document;
    bool on = false;
};

} // namespace dv::editor
