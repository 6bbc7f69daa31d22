#pragma once

#include "common/TextTable.h"
#include "editor/EditorDocument.h"
#include "editor/ui/Controls.h"

namespace dv::editor {

/// What the operator must confirm before a run of the method starts.
class ChecklistTab : public QWidget {
public:
    ChecklistTab(EditorDocument& document, Operator& user);

private:
    using Items = std::vector<formats::ChecklistItem>;

    void ShowChecklist(int selected);
    void ShowSelectedItem();
    formats::ChecklistItem Typed() const;
    void Insert();
    void Overwrite();
    void Delete();
    void Move(int from, int to);

    EditorDocument& document;
    Operator& user;
    TextTable* table;
    QTableView* grid;
    QComboBox* type;
    QLineEdit* requirement;
};

} // namespace dv::editor
