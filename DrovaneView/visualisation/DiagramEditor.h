#pragma once

#include "visualisation/DeviceKeys.h"
#include "visualisation/Scene.h"

namespace dv::visualisation {

enum class PlacementState { Idle, Inserted, Moving };

/// The state of the visualisation editor. An object that is inserted or picked up is only in the scene; the diagram
/// changes when it is placed. Rows are counted from 0.
class DiagramEditor : public QObject {
    Q_OBJECT
public:
    DiagramEditor(DiagramStore& store, Scene& scene, const ProgramFolder& folder, const Configuration& config,
                  const Settings& settings, Operator& user);

    /// With the first object chosen and the default label styles.
    void Open();
    /// Ends what is pending, and offers to save changes. `then` follows the answer, or at once.
    void Close(std::function<void()> then = [] {});

    void LoadVisualisation();
    void LoadBackground();
    void ClearVisualisation();

    /// Only beeps while an object is pending.
    void ChooseObject(int row);
    /// Only beeps while an inserted object is pending.
    void ChooseDevice(int row);
    void RotateObject();
    void FlipObject();
    void InsertObject();
    void PlaceObject();
    void SetMoveMode(bool on);
    void SetDeleteMode(bool on);

    /// The mouse serves the editor, and operates no device.
    bool TakesMouse() const { return deleteMode || moveMode || Placement() != PlacementState::Idle; }
    /// A left press on an object: asks to delete it, or picks it up.
    void Press(const SceneItem& item);

    PlacementState Placement() const;
    /// The object that waits to be placed.
    std::optional<ObjectRef> Pending() const { return pending; }
    bool MoveMode() const { return moveMode; }
    bool DeleteMode() const { return deleteMode; }
    int ObjectRow() const { return objectRow; }
    int DeviceRowIndex() const { return deviceRow; }
    ObjectClass SelectedClass() const { return objectClass; }
    /// What an object of the chosen class can be bound to.
    const std::vector<DeviceRow>& DeviceRows() const { return deviceRows; }
    /// The chosen picture in the chosen orientation.
    QImage ObjectPreview() const;
    /// What the next text label of the chosen class will look like.
    LabelStyle& TextStyle();

signals:
    void Changed();
    void ObjectInserted();

private:
    enum class InsertMode { NewEntry, AddToEntry, ReplaceObjects };

    int SelectedKind() const;
    const CatalogueObject* Selected() const { return store.ObjectCatalogue().Find(SelectedKind()); }
    bool RefusesWhilePending();
    void SelectObject(int row);
    void FillDeviceGrid();
    void TakeNewModel();
    /// The chosen device with the chosen object, at the upper left corner.
    std::optional<DeviceEntry> Draft();
    void AskHowToInsert(const DeviceEntry& draft);
    void BeginInsertion(const DeviceEntry& draft, InsertMode mode);
    void ShowOrientation();
    void StoreInserted(Diagram& diagram, QPoint position) const;
    void AskToDelete(const SceneItem& item);

    DiagramStore& store;
    Scene& scene;
    const ProgramFolder& folder;
    const Configuration& config;
    const Settings& settings;
    Operator& user;
    bool editorOpen = false;
    bool moveMode = false, deleteMode = false;
    int objectRow = 0, deviceRow = 0;
    ObjectClass objectClass = ObjectClass::Picture;
    Orientation orientation;
    std::optional<Sheet> sheet;
    std::vector<DeviceRow> deviceRows;
    LabelStyle notificationStyle, informationStyle;
    std::optional<ObjectRef> pending;
    DeviceEntry inserted;
    InsertMode insertMode = InsertMode::NewEntry;
};

} // namespace dv::visualisation
