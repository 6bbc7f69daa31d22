#pragma once

#include "editor/EditorDocument.h"
#include "editor/EditorLists.h"
#include "editor/FileChooser.h"
#include "editor/ui/ParameterPanel.h"

#include <QStackedWidget>

namespace dv::editor {

/// The parameter panels of the Functions tab, of which the chosen function's is shown.
class FunctionPanels : public QStackedWidget {
public:
    /// `position` is the box in which the line's position is typed.
    FunctionPanels(EditorDocument& document, const EditorLists& lists, const FileChooser& chooser,
                   const ProgramFolder& folder, Operator& user, const QLineEdit& position);

    void Choose(method::TimeTableFunction function);
    ParameterPanel& Current() const { return *static_cast<ParameterPanel*>(currentWidget()); }

private:
    ParameterPanel& PanelFor(std::initializer_list<method::TimeTableFunction> functions);

    void BuildComposition(ParameterPanel& panel);
    void BuildStartChromatogram(ParameterPanel& panel);
    void BuildStopChromatogram(ParameterPanel& panel);
    QButtonGroup* AddChannels(ParameterPanel& panel, const QString& name);
    void RefuseSecondStart(QAbstractButton& box, int channel);
    void BuildSound(ParameterPanel& panel);
    void BuildNextFile(ParameterPanel& panel);

    EditorDocument& document;
    const EditorLists& lists;
    const FileChooser& chooser;
    const ProgramFolder& folder;
    Operator& user;
    const QLineEdit& position;
    std::map<method::TimeTableFunction, ParameterPanel*> panels;
};

} // namespace dv::editor
