#pragma once

#include "editor/EditorLists.h"
#include "editor/ui/EventListPanel.h"
#include "editor/ui/EventParameterFields.h"
#include "editor/ui/LineTab.h"
#include "editor/ui/PeakDiagram.h"

#include <QStackedWidget>

namespace dv::editor {

/// Where a threshold line is written. Its two event lists are edited here and reach the method only with the line.
class ThresholdTab : public LineTab {
public:
    ThresholdTab(EditorDocument& document, const EditorLists& lists, const FileChooser& chooser,
                 const Configuration& config, Operator& user);

private:
    enum Side { Over, Under };

    void BuildParameters();
    void BuildEvents();
    void ShowPage(int page);
    void ShowSource();
    void ShowLine();
    void ShowUnit();
    void ShowThresholdEvents();
    bool Accept(method::ThresholdEvent& event);

    ParameterPanel& Panel() const override { return *parameters; }
    LineDraft ReadDraft() override;
    void PointAtField(DraftField field) override;

    const EditorLists& lists;
    std::array<formats::ThresholdEventList, 2> eventsUnderEdit{};
    Side side = Over;

    PeakDiagram* diagram;
    QLabel* heading;
    QStackedWidget* pages;
    ParameterPanel* parameters;
    EventParameterFields* eventFields;
    EventListPanel* events = nullptr;
    QComboBox* source = nullptr;
    QLineEdit* start = nullptr;
    QLineEdit* end = nullptr;
    QLineEdit* value = nullptr;
    QLineEdit* areaDelay = nullptr;
};

} // namespace dv::editor
