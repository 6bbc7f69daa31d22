#include "visualisation/DiagramEditor.h"

#include "common/Text.h"

namespace dv::visualisation {
namespace {

Message Question(const QString& text, const QString& title = "Visualisation")
{
    return {text, Severity::Question, title};
}

} // namespace

DiagramEditor::DiagramEditor(DiagramStore& store, Scene& scene, const ProgramFolder& folder,
                             const Configuration& config, const Settings& settings, Operator& user)
    : store(store), scene(scene), folder(folder), config(config), settings(settings), user(user)
{
    connect(&store, &DiagramStore::Changed, this, &DiagramEditor::TakeNewModel);
}

void DiagramEditor::Open()
{
    if (std::exchange(editorOpen, true))
        return;
    notificationStyle = {};
    informationStyle = {.Text = "Information"};
    deviceRow = 0;
    scene.SetEditorOpen(true);
    SelectObject(0);
}

void DiagramEditor::Close(std::function<void()> then)
{
    if (!std::exchange(editorOpen, false))
        return then();
    moveMode = deleteMode = false;
    pending.reset();
    scene.SetEditorOpen(false);
    emit Changed();
    if (!std::exchange(store.VisualisationChanged, false))
        return then();
    user.Ask(Question("Save current changes ?", ExeName() + " Visualisation"), Buttons::YesNo, this,
             [this, then](Answer answer) {
                 if (answer == Answer::Yes)
                     store.SaveVisualisation();
                 then();
             });
}

void DiagramEditor::LoadVisualisation()
{
    user.ChooseFile(
        {FileRequest::Purpose::Open, "Load Visualisation", LayoutFilter, folder.File(LayoutFolder), {}, "vis"}, this,
        [this](const QString& file) { store.LoadVisualisation(file); });
}

void DiagramEditor::LoadBackground()
{
    user.ChooseFile({FileRequest::Purpose::Open,
                     "Load Background Picture",
                     "Background Picture (*.bmp)",
                     folder.File(BackgroundFolder),
                     {},
                     "bmp"},
                    this, [this](const QString& file) { store.SetBackground(file); });
}

void DiagramEditor::ClearVisualisation()
{
    user.Confirm(Question("Do You want to clear this Visualisation ?"), this, [this] { store.ClearVisualisation(); });
}

void DiagramEditor::TakeNewModel()
{
    pending.reset();
    if (!editorOpen)
        return;
    // A load reads the catalogue anew, and the chosen row may be another object now.
    if (!Selected() || Selected()->Class() != objectClass)
        return SelectObject(0);
    FillDeviceGrid();
    emit Changed();
}

int DiagramEditor::SelectedKind() const
{
    const std::vector<int> rows = store.ObjectCatalogue().RowObjects();
    return objectRow < std::ssize(rows) ? rows[objectRow] : 0;
}

bool DiagramEditor::RefusesWhilePending()
{
    if (pending) {
        user.Beep();
        emit Changed();
    }
    return pending.has_value();
}

void DiagramEditor::ChooseObject(int row)
{
    if (row >= 0 && !RefusesWhilePending())
        SelectObject(row);
}

void DiagramEditor::SelectObject(int row)
{
    objectRow = row;
    orientation = {};
    sheet.reset();
    const CatalogueObject* object = Selected();
    const ObjectClass chosen = object ? object->Class() : ObjectClass::Picture;
    if (std::exchange(objectClass, chosen) != chosen)
        deviceRow = 0;
    FillDeviceGrid();
    if (object && (chosen == ObjectClass::Picture || chosen == ObjectClass::ValueLabel)) {
        if (const Result<Sheet> loaded = LoadSheet(folder, *object))
            sheet = *loaded;
        else
            user.Notify({"Object File: \"" + object->BitmapFile + "\" not found!", Severity::Warning, ErrorTitle});
    }
    emit Changed();
}

void DiagramEditor::FillDeviceGrid()
{
    if (objectClass == ObjectClass::InformationDisplay)
        deviceRows = {{.Key = DeviceKey::InformationDisplay}};
    else
        deviceRows = (objectClass == ObjectClass::ValueLabel ? ValueList : DeviceList)(store.Model(), config, settings);
    if (deviceRow >= std::ssize(deviceRows))
        deviceRow = 0;
}

void DiagramEditor::ChooseDevice(int row)
{
    if (row < 0 || row >= std::ssize(deviceRows) || (Placement() == PlacementState::Inserted && RefusesWhilePending()))
        return;
    deviceRow = row;
    emit Changed();
}

QImage DiagramEditor::ObjectPreview() const
{
    return sheet && Selected() ? sheet->Cell(Selected()->OrientationCell(orientation)) : QImage();
}

LabelStyle& DiagramEditor::TextStyle()
{
    return objectClass == ObjectClass::NotificationLabel ? notificationStyle : informationStyle;
}

void DiagramEditor::RotateObject()
{
    if (Selected())
        orientation.RotationStep = Selected()->NextRotationStep(orientation.RotationStep);
    ShowOrientation();
}

void DiagramEditor::FlipObject()
{
    if (!Selected() || !Selected()->CanFlip())
        return user.Beep();
    orientation.ObjectFlipped = !orientation.ObjectFlipped;
    ShowOrientation();
}

void DiagramEditor::ShowOrientation()
{
    if (Placement() == PlacementState::Inserted && objectClass == ObjectClass::Picture && Selected())
        scene.TurnInserted(Selected()->OrientationCell(orientation));
    emit Changed();
}

std::optional<DeviceEntry> DiagramEditor::Draft()
{
    const bool lacksPicture = objectClass == ObjectClass::Picture && !sheet;
    const bool lacksText = objectClass == ObjectClass::NotificationLabel && notificationStyle.Text.isEmpty();
    if (!Selected() || lacksPicture || lacksText)
        return std::nullopt;

    const DeviceRow& row = deviceRows[deviceRow];
    DiagramObject object{.ObjectKind = SelectedKind(), .CellOffset = Selected()->OrientationCell(orientation)};
    const bool isValue2 = objectClass == ObjectClass::ValueLabel && object.ObjectKind == ValueLabel2Kind;
    DeviceEntry draft{.Key = isValue2 ? Value2Key(row.Key) : row.Key, .Objects = {object}, .ValueText = row.Sample};
    if (draft.ClassOf(object) != objectClass || !ClassifyDeviceEntry(draft, config, settings))
        return std::nullopt;
    if (objectClass == ObjectClass::NotificationLabel || objectClass == ObjectClass::InformationDisplay)
        draft.Objects.front().Style = TextStyle();
    return draft;
}

void DiagramEditor::InsertObject()
{
    const std::optional<DeviceEntry> draft = Draft();
    if (!draft || pending)
        return user.Beep();
    const auto existing = store.Model().Find(draft->Key);
    const auto objects = existing ? std::ssize(store.Model().DeviceEntries[*existing].Objects) : 0;
    if (objects == MaxObjectsPerEntry)
        user.Notify({"You can only select 5 multiple Objects per Device !", Severity::Warning});
    else if (objects > 0)
        AskHowToInsert(*draft);
    else
        BeginInsertion(*draft, existing ? InsertMode::AddToEntry : InsertMode::NewEntry);
}

void DiagramEditor::AskHowToInsert(const DeviceEntry& draft)
{
    const auto begin = [this, draft, revision = store.Revision(), row = objectRow](InsertMode mode) {
        if (editorOpen && !pending && revision == store.Revision() && row == objectRow)
            BeginInsertion(draft, mode);
    };
    if (objectClass == ObjectClass::InformationDisplay)
        return user.Confirm(Question("Replacing Information Display ?", "Visualisation Setup"), this,
                            [begin] { begin(InsertMode::ReplaceObjects); });
    user.Ask(Question("Create a multiple Visualisation Object ?", "Visualisation Setup"), Buttons::YesNoCancel, this,
             [begin](Answer answer) {
                 if (answer != Answer::Cancel)
                     begin(answer == Answer::Yes ? InsertMode::AddToEntry : InsertMode::ReplaceObjects);
             });
}

void DiagramEditor::BeginInsertion(const DeviceEntry& draft, InsertMode mode)
{
    inserted = draft;
    insertMode = mode;
    Diagram trial = store.Model();
    StoreInserted(trial, {});
    if (std::ssize(trial.DeviceEntries) > MaxEntries || trial.Count(objectClass) > MaxControls)
        return user.Beep();
    moveMode = deleteMode = false;
    pending = Scene::Inserted;
    scene.Insert(inserted);
    emit Changed();
    emit ObjectInserted();
}

void DiagramEditor::StoreInserted(Diagram& diagram, QPoint position) const
{
    DiagramObject object = inserted.Objects.front();
    object.Position = position;
    if (objectClass == ObjectClass::Picture && Selected())
        object.CellOffset = Selected()->OrientationCell(orientation);
    else if (objectClass == ObjectClass::NotificationLabel && !notificationStyle.Text.isEmpty())
        object.Style = notificationStyle;
    else if (objectClass == ObjectClass::InformationDisplay)
        object.Style = informationStyle;

    if (insertMode == InsertMode::NewEntry)
        diagram.DeviceEntries.emplace_back(inserted).Objects.clear();
    const std::optional<int> found = diagram.Find(inserted.Key);
    if (!found)
        return;
    const int entry = *found;
    diagram.DeviceEntries[entry].ValueText = inserted.ValueText;
    if (insertMode == InsertMode::ReplaceObjects)
        diagram.Replace(entry, object);
    else
        diagram.Add(entry, object);
}

void DiagramEditor::PlaceObject()
{
    const SceneItem* item = pending ? scene.Item(*pending) : nullptr;
    if (!item)
        return;
    const ObjectRef object = item->Ref;
    const QPoint position(RoundToWhole<std::int16_t>(item->Position.x() * TwipsPerPixel),
                          RoundToWhole<std::int16_t>(item->Position.y() * TwipsPerPixel));
    store.Edit([&](Diagram& diagram) {
        if (object == Scene::Inserted)
            StoreInserted(diagram, position);
        else
            diagram.DeviceEntries[object.Entry].Objects[object.Slot].Position = position;
    });
}

void DiagramEditor::SetMoveMode(bool on)
{
    moveMode = on && !pending;
    deleteMode = false;
    emit Changed();
}

void DiagramEditor::SetDeleteMode(bool on)
{
    deleteMode = on && !pending;
    moveMode = false;
    emit Changed();
}

PlacementState DiagramEditor::Placement() const
{
    if (!pending)
        return PlacementState::Idle;
    return *pending == Scene::Inserted ? PlacementState::Inserted : PlacementState::Moving;
}

void DiagramEditor::Press(const SceneItem& item)
{
    if (deleteMode) {
        AskToDelete(item);
    } else if (std::exchange(moveMode, false)) {
        pending = item.Ref;
        emit Changed();
    }
}

void DiagramEditor::AskToDelete(const SceneItem& item)
{
    QString question = "Delete \"" + item.Key + "\" ?";
    if (item.Class == ObjectClass::NotificationLabel)
        question = "Delete" + item.ToolTip + " ?";
    else if (item.Class == ObjectClass::InformationDisplay)
        question = "Delete Information Display ?";
    user.Confirm(Question(question), this, [this, object = item.Ref, revision = store.Revision()] {
        if (revision == store.Revision() && std::exchange(deleteMode, false))
            store.Edit([&](Diagram& diagram) { diagram.Delete(object); });
    });
}

} // namespace dv::visualisation
