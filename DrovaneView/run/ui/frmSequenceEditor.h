#pragma once

#include "common/RecentFiles.h"
#include "run/SequenceList.h"

#include <QWidget>

class QTableView;
class QToolBar;

namespace dv {
class NumberEdit;
class TextTable;
} // namespace dv

namespace dv::run {

/// Builds a sequence of control files. It opens empty, and closing it never asks to save.
class frmSequenceEditor : public QWidget {
public:
    frmSequenceEditor(Configuration& config, const ProgramFolder& folder, Operator& user, ErrorLog& errors);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolBar* MakeToolbar(RecentFileList& history);
    void FillSequenceList();
    NumberEdit& RuntimeBox(int row);
    void MoveEntry(int from, int to);
    void ShowCaption();

    SequenceList list;
    TextTable* rows;
    QTableView* grid;
};

} // namespace dv::run
