#include "editor/Simulation.h"

namespace dv::editor {

Simulation::Simulation(const EditorDocument& document) : document(document)
{
    connect(&document, &EditorDocument::LineSelected, this, &Simulation::ShowSelectedLine);
}

void Simulation::SetOn(bool wanted)
{
    if (std::exchange(on, wanted) == wanted)
        return;
    emit Switched(on);
    ShowSelectedLine();
}

void Simulation::ShowSelectedLine()
{
    if (on && document.SelectedLine() != NoLine)
        emit LineShown(document.Lines()[document.SelectedLine()]);
}

} // namespace dv::editor
