#pragma once

#include "editor/EditorDocument.h"

#include <QWidget>

namespace dv::editor {

/// Who wrote the method and when, and the texts that describe it.
class InformationTab : public QWidget {
public:
    explicit InformationTab(EditorDocument& document);
};

} // namespace dv::editor
