#pragma once

#include "common/DeviceStates.h"
#include "devices/Pumps.h"
#include "devices/SwitchStates.h"
#include "devices/Valves.h"
#include "visualisation/DiagramStore.h"
#include "visualisation/SceneItem.h"

namespace dv::visualisation {

/// The diagram as it is shown: its objects in the states of their devices. It follows the store and the device
/// feed by itself, and is empty while closed. Lengths are pixels at 100 %.
class Scene : public QObject {
    Q_OBJECT
public:
    /// What the object goes by that the editor has inserted and the diagram does not have yet.
    static constexpr ObjectRef Inserted{-1, 0};

    Scene(const DiagramStore& store, const DeviceStates& deviceStates, const devices::Valves& valves,
          const devices::Pumps& pumps, const devices::SwitchStates& switches, const ProgramFolder& folder,
          const Configuration& config, const Settings& settings, ErrorLog& errors);

    void SetOpen(bool wanted);
    bool IsOpen() const { return open; }
    /// Meanwhile every text label is shown, so that it can be picked. What the editor left pending is gone.
    void SetEditorOpen(bool editing);

    // These change the picture only, until the next push or refresh.
    void ShowDevice(const QString& key, int state);
    void ShowInformation(const QString& text);
    void SetValueCaption(ObjectRef label, const QString& caption);
    /// Shows what every device really does.
    void RefreshDeviceStates();

    /// Frames these objects, and no others.
    void Highlight(const std::vector<ObjectRef>& objects);
    const std::vector<ObjectRef>& Highlighted() const { return highlighted; }

    /// Shows the entry's only object as `Inserted`.
    void Insert(const DeviceEntry& entry);
    void TurnInserted(int cellOffset);
    /// As far as leaves half of the object on the background.
    void MoveTo(ObjectRef object, QPointF position);

    QSize Size() const { return background.Size(); }
    /// nullptr when there is none.
    const SceneItem* Item(ObjectRef object) const;
    /// The topmost that is visible there.
    const SceneItem* ItemAt(QPointF point) const;
    void Paint(QPainter& painter, double zoom) const;

signals:
    /// `fullSize` asks for the zoom to be 100 %.
    void Built(bool fullSize);
    void Changed();

private:
    void ShowVisualisation(bool newDiagram);
    void BuildBackground();
    SceneItem& Add(ObjectRef ref, const DeviceEntry& entry, const DiagramObject& object);
    Status LoadCells(SceneItem& item);
    void ReportBuildFailure(const Failure& failure);
    QHash<QString, int> LiveStates() const;
    void Recolour(int entry);
    SceneItem* Find(ObjectRef object) { return const_cast<SceneItem*>(Item(object)); }
    void Raise(SceneItem& item) { item.Layer = ++topLayer; }
    std::vector<const SceneItem*> VisibleFromBottom() const;

    const DiagramStore& store;
    const DeviceStates& deviceStates;
    const devices::Valves& valves;
    const devices::Pumps& pumps;
    const devices::SwitchStates& switches;
    const ProgramFolder& folder;
    const Configuration& config;
    const Settings& settings;
    ErrorLog& errors;
    bool open = false;
    bool editorOpen = false;
    Picture background;
    std::vector<SceneItem> items;
    /// By catalogue number, for one build.
    std::map<int, Sheet> sheets;
    std::vector<ObjectRef> highlighted;
    int topLayer = 0;
};

} // namespace dv::visualisation
