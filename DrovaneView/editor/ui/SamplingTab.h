#pragma once

#include "editor/EditorDocument.h"
#include "editor/EditorLists.h"
#include "editor/ui/EventListPanel.h"
#include "editor/ui/PeakDiagram.h"

#include <QSpinBox>
#include <QStackedWidget>

namespace dv::editor {

/// The selected peak window: its setup, and its events for each situation of a peak.
class SamplingTab : public QWidget {
public:
    SamplingTab(EditorDocument& document, const EditorLists& lists, Operator& user);

private:
    void BuildEvents(const EditorLists& lists);
    void SelectPeakSituation(int page);
    void ShowWindow();
    void ShowSamplingEvents(int row);
    void Store(const EventListPanel::Events& edited, int row);

    EditorDocument& document;
    Operator& user;
    method::PeakSituation situation = method::PeakSituation::PeakStart;

    QSpinBox* windowNumber;
    QLabel* windowName;
    PeakDiagram* diagram;
    QLabel* heading;
    QStackedWidget* pages;
    EventListPanel* events = nullptr;
};

} // namespace dv::editor
