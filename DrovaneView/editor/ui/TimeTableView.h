#pragma once

#include "common/TextTable.h"
#include "editor/Simulation.h"
#include "method/Descriptions.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace dv::editor {

/// The list of the method's lines beside the tabs, with reordering by drag and "Cut / Insert Time".
class TimeTableView : public QWidget {
public:
    TimeTableView(EditorDocument& document, const Simulation& simulation, const method::Descriptions& words,
                  Operator& user);

private:
    QString CellText(int line, int column) const;
    QVariant CellRole(int line, int column, int role) const;
    void FillTimeTableGrid();
    void Highlight(int line);
    void ConnectGrid();
    void ConnectDragging();

    void BuildTimePanel();
    void OpenTimePanel();
    void CutInsertTime();

    EditorDocument& document;
    const Simulation& simulation;
    const method::Descriptions& words;
    Operator& user;

    TextTable* table;
    QTableView* grid;
    QWidget* timePanel = nullptr;
    QLineEdit* amount = nullptr;
    QLabel* amountUnit = nullptr;
    /// The grid is being brought in line with the document, so its signals are not the user's.
    bool following = false;
};

} // namespace dv::editor
