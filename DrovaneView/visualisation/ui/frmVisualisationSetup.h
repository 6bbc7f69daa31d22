#pragma once

#include "visualisation/ui/TextPanel.h"

#include <QMainWindow>
#include <QStandardItemModel>

class QLabel;
class QStackedWidget;
class QTableView;

namespace dv::visualisation {

/// The editor's window: catalogue, preview and device list. The diagram itself is edited in frmVisualisation.
class frmVisualisationSetup : public QMainWindow {
public:
    frmVisualisationSetup(DiagramEditor& editor, DiagramStore& store, Operator& user);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void MakeCommands();
    void MakePanel();
    void Refresh();
    void FillGrids();

    DiagramEditor& editor;
    DiagramStore& store;
    QStandardItemModel objects{0, 1}, devices{0, 2};
    QTableView* objectGrid = nullptr;
    QTableView* deviceGrid = nullptr;
    QStackedWidget* previews = nullptr;
    QLabel* picture = nullptr;
    TextPanel* textPanel;
    QAction *insert = nullptr, *place = nullptr, *moveObject = nullptr, *deleteObject = nullptr;
    bool refreshing = false;
};

} // namespace dv::visualisation
