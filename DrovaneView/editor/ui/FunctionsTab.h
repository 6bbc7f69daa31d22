#pragma once

#include "editor/Simulation.h"
#include "editor/ui/FunctionPanels.h"
#include "editor/ui/LineTab.h"

namespace dv::editor {

/// Where every line but a threshold is written: the choice of the function, its position and its parameters.
class FunctionsTab : public LineTab {
public:
    FunctionsTab(EditorDocument& document, const Simulation& simulation, const EditorLists& lists,
                 const FileChooser& chooser, Configuration& config, const ProgramFolder& folder, Operator& user,
                 const method::TemperatureLimits& maxTemperatures);

    /// The boxes with which functions are taken out of the choice.
    void ShowAvailability(bool shown);

private:
    QLayout* BuildChoice(Configuration& config);
    void Choose(method::TimeTableFunction chosen);
    void ShowLine();
    void ShowUnit();

    ParameterPanel& Panel() const override { return panels->Current(); }
    LineDraft ReadDraft() override;
    void PointAtField(DraftField field) override;

    QButtonGroup* functions = nullptr;
    QList<QWidget*> availabilityBoxes;
    QLabel* functionName;
    QLabel* positionCaption;
    QLineEdit* position;
    FunctionPanels* panels;
    method::TimeTableFunction function{};
};

} // namespace dv::editor
