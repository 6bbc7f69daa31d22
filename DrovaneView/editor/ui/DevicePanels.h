#pragma once

#include "editor/EditorLists.h"
#include "editor/ui/ParameterPanel.h"

/// The parameter panels that need nothing but the names of the devices.
namespace dv::editor {

void BuildAnalogOutput(ParameterPanel& panel, const EditorLists& lists);
void BuildDigitalOutput(ParameterPanel& panel, const EditorLists& lists);
void BuildWaitForInput(ParameterPanel& panel, const EditorLists& lists);
void BuildDispenser(ParameterPanel& panel, const EditorLists& lists);
void BuildTemperature(ParameterPanel& panel, const EditorLists& lists);
void BuildVirtualSwitch(ParameterPanel& panel, const EditorLists& lists);
void BuildValve(ParameterPanel& panel, const EditorLists& lists);
void BuildRestart(ParameterPanel& panel);
void BuildCollector(ParameterPanel& panel);

} // namespace dv::editor
