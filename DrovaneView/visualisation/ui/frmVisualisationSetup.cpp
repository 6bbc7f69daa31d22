#include "visualisation/ui/frmVisualisationSetup.h"

#include "common/Text.h"
#include "common/ui/Look.h"
#include "common/ui/Widgets.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

namespace dv::visualisation {
namespace {

/// Keeps the items that there are, so that the view keeps its place.
void SetCell(QStandardItemModel& model, int row, int column, const QString& text)
{
    model.setData(model.index(row, column), text);
}

} // namespace

frmVisualisationSetup::frmVisualisationSetup(DiagramEditor& editor, DiagramStore& store, Operator& user)
    : editor(editor), store(store), textPanel(new TextPanel(editor, user))
{
    setObjectName("frmVisualisationSetup");
    setWindowTitle("Visualisation Setup");
    setWindowIcon(Icon("window-visualisation"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setContextMenuPolicy(Qt::NoContextMenu);
    MakeCommands();
    MakePanel();
    resize(800, 320);
    connect(&editor, &DiagramEditor::Changed, this, &frmVisualisationSetup::Refresh);
}

void frmVisualisationSetup::MakeCommands()
{
    QToolBar* toolbar = addToolBar("Toolbar");
    toolbar->setObjectName("Toolbar");
    toolbar->setMovable(false);
    QMenu* file = menuBar()->addMenu("File");
    QMenu* edit = menuBar()->addMenu("Edit");
    const auto add = [&](QMenu* menu, const char* key, const char* icon, const QString& text,
                         std::function<void()> act) {
        QAction* action = menu->addAction(Icon(icon), ' ' + text, this, std::move(act));
        action->setObjectName(key);
        action->setToolTip(text);
        toolbar->addAction(action);
        return action;
    };
    const auto separate = [&](QMenu* menu) { toolbar->addAction(menu->addSeparator()); };

    add(file, "LoadVisualisation", "document-open", "Load Visualisation", [this] { editor.LoadVisualisation(); });
    add(file, "SaveVisualisation", "document-save", "Save Visualisation", [this] { store.SaveVisualisation(); });
    separate(file);
    add(edit, "LoadBackground", "insert-image", "Load Background Picture", [this] { editor.LoadBackground(); });
    add(edit, "ClearVisualisation", "edit-clear-all", "Clear Visualisation", [this] { editor.ClearVisualisation(); });
    separate(edit);
    add(edit, "RotateObject", "object-rotate-right", "Rotate Object 90°", [this] { editor.RotateObject(); });
    add(edit, "FlipObject", "object-flip-horizontal", "Flip Object", [this] { editor.FlipObject(); });
    separate(edit);
    insert = add(edit, "InsertObject", "list-add", "Insert Object", [this] { editor.InsertObject(); });
    place = add(edit, "PlaceObject", "dialog-ok-apply", "Place Object", [this] { editor.PlaceObject(); });
    moveObject = add(edit, "MoveObject", "transform-move", "Move Object",
                     [this] { editor.SetMoveMode(moveObject->isChecked()); });
    deleteObject = add(edit, "DeleteObject", "edit-delete", "Delete Object",
                       [this] { editor.SetDeleteMode(deleteObject->isChecked()); });
    moveObject->setCheckable(true);
    deleteObject->setCheckable(true);
    for (QAction* action : {insert, place, moveObject, deleteObject}) {
        action->setIconText(action->toolTip().section(' ', 0, 0));
        qobject_cast<QToolButton*>(toolbar->widgetForAction(action))->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    toolbar->addSeparator();
    add(file, "Exit", "program-exit", "Exit", [this] { close(); })->setToolTip("Exit Setup");
}

void frmVisualisationSetup::MakePanel()
{
    objects.setHorizontalHeaderLabels({"Object"});
    devices.setHorizontalHeaderLabels({"Device", "State"});
    objectGrid = MakeGrid("ObjectGrid", &objects);
    deviceGrid = MakeGrid("DeviceGrid", &devices);
    deviceGrid->horizontalHeader()->setStretchLastSection(false);
    deviceGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    deviceGrid->setColumnWidth(1, fontMetrics().horizontalAdvance("Selected") + 20);
    QSizePolicy keepsRoom = deviceGrid->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    deviceGrid->setSizePolicy(keepsRoom);
    const auto follow = [this](QTableView* grid, const std::function<void(int)>& choose) {
        connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, grid, choose] {
            if (!refreshing)
                choose(SelectedRow(*grid));
        });
    };
    follow(objectGrid, [this](int row) { editor.ChooseObject(row); });
    follow(deviceGrid, [this](int row) { editor.ChooseDevice(row); });

    picture = Named<QLabel>("imgPreview");
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::StyledPanel);
    // The symbols are drawn for a light diagram, whatever the desktop's theme.
    picture->setPalette(QPalette(Qt::white));
    picture->setAutoFillBackground(true);
    previews = new QStackedWidget;
    previews->setFixedWidth(170);
    previews->addWidget(picture);
    previews->addWidget(textPanel);

    setCentralWidget(new QWidget);
    auto* layout = new QHBoxLayout(centralWidget());
    layout->addWidget(objectGrid, 2);
    layout->addWidget(previews);
    layout->addWidget(deviceGrid, 3);
}

void frmVisualisationSetup::Refresh()
{
    const QScopedValueRollback guard(refreshing, true);
    FillGrids();
    const ObjectClass chosen = editor.SelectedClass();
    deviceGrid->setVisible(chosen != ObjectClass::InformationDisplay);
    if (chosen == ObjectClass::NotificationLabel || chosen == ObjectClass::InformationDisplay) {
        textPanel->Refresh();
        previews->setCurrentWidget(textPanel);
    } else {
        picture->setPixmap(QPixmap::fromImage(editor.ObjectPreview()));
        previews->setCurrentWidget(picture);
    }

    const bool idle = editor.Placement() == PlacementState::Idle;
    for (QAction* action : {insert, moveObject, deleteObject})
        action->setEnabled(idle);
    place->setEnabled(!idle);
    moveObject->setChecked(editor.MoveMode() || editor.Placement() == PlacementState::Moving);
    deleteObject->setChecked(editor.DeleteMode());
}

void frmVisualisationSetup::FillGrids()
{
    const Catalogue& catalogue = store.ObjectCatalogue();
    const std::vector<int> kinds = catalogue.RowObjects();
    objects.setRowCount(static_cast<int>(kinds.size()));
    for (int row = 0; row < objects.rowCount(); ++row)
        SetCell(objects, row, 0, kinds[row] > 0 ? catalogue.Find(kinds[row])->Name : QString());
    SelectGridRow(*objectGrid, editor.ObjectRow());

    const std::vector<DeviceRow>& rows = editor.DeviceRows();
    devices.setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < devices.rowCount(); ++row) {
        SetCell(devices, row, 0, Trim(rows[row].Text));
        SetCell(devices, row, 1, rows[row].Placed ? "Selected" : "Free");
    }
    SelectGridRow(*deviceGrid, editor.DeviceRowIndex());
}

void frmVisualisationSetup::showEvent(QShowEvent*)
{
    editor.Open();
}

void frmVisualisationSetup::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        editor.Close();
}

} // namespace dv::visualisation
