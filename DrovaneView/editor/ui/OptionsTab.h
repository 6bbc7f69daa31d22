#pragma once

#include "common/ui/NumberEdit.h"
#include "editor/EditorFiles.h"
#include "editor/ui/RecordFields.h"

namespace dv::editor {

/// The unit that the method is programmed in, its switches, and the rule by which its runs name their results.
class OptionsTab : public QWidget {
public:
    OptionsTab(EditorDocument& document, const EditorFiles& files, Operator& user);

private:
    QWidget* BuildProgrammingMode();
    QWidget* BuildCalculator();
    QLayout* BuildSwitches();
    QWidget* BuildResultName(const EditorFiles& files);

    void ShowColumnVolume();
    void TakeColumnVolume();
    void Calculate(NumberEdit& length, NumberEdit& diameter);
    void ShowNameParts();
    void ToggleNamePart(int part, bool used);

    EditorDocument& document;
    Operator& user;
    RecordFields<TimeTableHeader> fields;
    NumberEdit* columnVolume;
    QButtonGroup* nameParts;
};

} // namespace dv::editor
