#include "visualisation/Scene.h"

#include "common/Text.h"

#include <QPainter>

namespace dv::visualisation {
namespace {

constexpr double FarthestPixel = INT16_MAX / TwipsPerPixel;

void PaintHighlight(QPainter& painter, const QRectF& bounds, double zoom)
{
    const int margin = static_cast<int>(zoom * 4);
    painter.setPen(QColor(255, 128, 0));
    painter.setBrush(QColor(192, 0, 0));
    const QRectF box(bounds.topLeft() * zoom, bounds.size() * zoom);
    painter.drawRoundedRect(box.adjusted(-margin, -margin, margin, margin), 2 * margin, 2 * margin);
}

} // namespace

Scene::Scene(const DiagramStore& store, const DeviceStates& deviceStates, const devices::Valves& valves,
             const devices::Pumps& pumps, const devices::SwitchStates& switches, const ProgramFolder& folder,
             const Configuration& config, const Settings& settings, ErrorLog& errors)
    : store(store), deviceStates(deviceStates), valves(valves), pumps(pumps), switches(switches), folder(folder),
      config(config), settings(settings), errors(errors)
{
    connect(&store, &DiagramStore::Changed, this, &Scene::ShowVisualisation);
    connect(&store, &DiagramStore::ValueColorChanged, this, &Scene::Recolour);
    connect(&deviceStates, &DeviceStates::DeviceShown, this, &Scene::ShowDevice);
    connect(&deviceStates, &DeviceStates::InformationShown, this, &Scene::ShowInformation);
}

void Scene::SetOpen(bool wanted)
{
    if (std::exchange(open, wanted) != wanted)
        ShowVisualisation(false);
}

void Scene::SetEditorOpen(bool editing)
{
    editorOpen = editing;
    std::erase_if(items, [](const SceneItem& item) { return item.Ref == Inserted; });
    for (SceneItem& item : items) {
        const DiagramObject& stored = store.Model().DeviceEntries[item.Ref.Entry].Objects[item.Ref.Slot];
        item.Position = QPointF(stored.Position) / TwipsPerPixel;
    }
    RefreshDeviceStates();
}

void Scene::ShowVisualisation(bool newDiagram)
{
    items.clear();
    sheets.clear();
    highlighted.clear();
    if (!open)
        return;
    BuildBackground();
    const std::vector<DeviceEntry>& entries = store.Model().DeviceEntries;
    for (int entry = 0; entry < std::ssize(entries); ++entry) {
        for (int slot = 0; slot < std::ssize(entries[entry].Objects); ++slot)
            Add({entry, slot}, entries[entry], entries[entry].Objects[slot]);
    }
    RefreshDeviceStates();
    emit Built(newDiagram || store.Model().BackgroundFile.isEmpty());
}

void Scene::BuildBackground()
{
    const QString& file = store.Model().BackgroundFile;
    const Result<QImage> image = file.isEmpty() ? Placeholder() : LoadBitmap(folder.File(BackgroundFolder + file));
    if (!image)
        ReportBuildFailure(image.Error());
    background = Picture(image ? *image : Placeholder());
}

SceneItem& Scene::Add(ObjectRef ref, const DeviceEntry& entry, const DiagramObject& object)
{
    SceneItem& item = items.emplace_back(MakeItem(entry, object, settings.DisplayBackgroundColor));
    item.Ref = ref;
    Raise(item);
    if (const Status loaded = LoadCells(item); !loaded)
        ReportBuildFailure(loaded.Error());
    item.ShowState(StateOff);
    return item;
}

Status Scene::LoadCells(SceneItem& item)
{
    if (item.Class != ObjectClass::Picture || item.Cells)
        return {};
    if (!sheets.contains(item.ObjectKind)) {
        const CatalogueObject* object = store.ObjectCatalogue().Find(item.ObjectKind);
        const Result<Sheet> sheet = object ? LoadSheet(folder, *object) : Failure{"The object is not in the catalogue"};
        if (!sheet)
            return sheet.Error();
        sheets[item.ObjectKind] = *sheet;
    }
    item.Cells = sheets[item.ObjectKind];
    return {};
}

void Scene::ReportBuildFailure(const Failure& failure)
{
    errors.Report("Visualisation Error !", "ModVisualisation - ShowVisualisation", failure, ExeName());
}

void Scene::ShowDevice(const QString& key, int state)
{
    for (SceneItem& item : items) {
        if (item.Key != key || item.Ref == Inserted)
            continue;
        if (const Status loaded = LoadCells(item); !loaded)
            errors.Report("Error while loading Visualisation Object !", "ModVisualisation - ShowDevice", loaded.Error(),
                          ErrorTitle);
        item.ShowState(state);
        if (item.Class == ObjectClass::NotificationLabel) {
            item.Visible |= editorOpen;
            Raise(item);
        }
        emit Changed();
    }
}

void Scene::ShowInformation(const QString& text)
{
    for (SceneItem& item : items) {
        if (item.Class != ObjectClass::InformationDisplay || item.Ref == Inserted)
            continue;
        item.Caption = editorOpen && text.isEmpty() ? " Information Display " : text;
        item.Visible = !item.Caption.isEmpty();
        Raise(item);
    }
    emit Changed();
}

void Scene::SetValueCaption(ObjectRef label, const QString& caption)
{
    SceneItem* item = Find(label);
    if (item && item->Class == ObjectClass::ValueLabel && std::exchange(item->Caption, caption) != caption)
        emit Changed();
}

QHash<QString, int> Scene::LiveStates() const
{
    QHash<QString, int> states;
    for (int valve = 1; valve <= config.ValveCount; ++valve) {
        if (const int position = valves.ValvePosition(valve); position > 0)
            states[DeviceKey::Valve(valve, config.ValveTable[valve].Positions)] = position;
    }
    states[DeviceKey::PumpStatus] = OnOffState(pumps.State(devices::Pump::Major).Running);
    states[DeviceKey::AuxiliaryOutput] = OnOffState(switches.AuxOutputState);
    for (int input = 1; input <= DigitalInputCount; ++input)
        states[DeviceKey::DigitalInput(input)] = OnOffState(switches.InputStates[input]);
    for (int output = 1; output <= DigitalOutputCount; ++output)
        states[DeviceKey::DigitalOutput(output)] = OnOffState(switches.DigitalOutputStates[output]);
    for (int zone = 1; zone <= HeatZoneCount; ++zone)
        states[DeviceKey::HeaterReady(zone)] = OnOffState(!switches.HeaterNotReady[zone]);
    for (int number = 1; number <= VirtualSwitchCount; ++number)
        states[DeviceKey::VirtualSwitch(number)] = OnOffState(switches.VirtualSwitches[number]);
    return states;
}

void Scene::RefreshDeviceStates()
{
    // The rest, such as the dispensers' valves, is as the feed last had it.
    const QHash<QString, int> live = LiveStates();
    for (const DeviceEntry& entry : store.Model().DeviceEntries)
        ShowDevice(entry.Key, live.value(entry.Key, deviceStates.StateOf(entry.Key).value_or(StateOff)));
    ShowInformation(editorOpen ? QString() : deviceStates.LastDeviceText());
}

void Scene::Recolour(int entry)
{
    for (SceneItem& item : items) {
        if (item.Ref.Entry == entry)
            item.Style.ForeColor = store.Model().DeviceEntries[entry].ValueColor;
    }
    emit Changed();
}

void Scene::Highlight(const std::vector<ObjectRef>& objects)
{
    if (std::exchange(highlighted, objects) == objects)
        return;
    for (const ObjectRef object : objects) {
        if (SceneItem* item = Find(object))
            Raise(*item);
    }
    emit Changed();
}

void Scene::Insert(const DeviceEntry& entry)
{
    SceneItem& item = Add(Inserted, entry, entry.Objects.front());
    item.Visible = true;
    if (entry.DeviceType == VisualisationDeviceType::Value2) {
        // Until it is placed this label is only its text, so that it can be lined up with the background's.
        item.Style = {.Border = false, .FontSize = 8, .Opaque = false};
        item.Alignment = Qt::AlignRight | Qt::AlignVCenter;
        item.FixedSize.setHeight(12);
    }
    emit Changed();
}

void Scene::TurnInserted(int cellOffset)
{
    if (SceneItem* item = Find(Inserted)) {
        item->CellOffset = cellOffset;
        item->ShowState(StateOff);
        emit Changed();
    }
}

void Scene::MoveTo(ObjectRef object, QPointF position)
{
    SceneItem* item = Find(object);
    if (!item)
        return;
    const auto limited = [](double wanted, double length, double room) {
        return std::clamp(std::clamp(wanted, -length / 2, room - length / 2), -FarthestPixel, FarthestPixel);
    };
    const QSizeF size = item->Bounds().size();
    item->Position = {limited(position.x(), size.width(), Size().width()),
                      limited(position.y(), size.height(), Size().height())};
    Raise(*item);
    emit Changed();
}

const SceneItem* Scene::Item(ObjectRef object) const
{
    const auto found = std::ranges::find(items, object, &SceneItem::Ref);
    return found == items.end() ? nullptr : &*found;
}

const SceneItem* Scene::ItemAt(QPointF point) const
{
    const SceneItem* topmost = nullptr;
    for (const SceneItem* item : VisibleFromBottom()) {
        if (item->Bounds().contains(point))
            topmost = item;
    }
    return topmost;
}

std::vector<const SceneItem*> Scene::VisibleFromBottom() const
{
    std::vector<const SceneItem*> visible;
    for (const SceneItem& item : items) {
        if (item.Visible)
            visible.push_back(&item);
    }
    std::ranges::sort(visible, {}, &SceneItem::Layer);
    return visible;
}

void Scene::Paint(QPainter& painter, double zoom) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    background.Paint(painter, {QPointF(), QSizeF(Size()) * zoom});
    for (const SceneItem* item : VisibleFromBottom()) {
        if (std::ranges::find(highlighted, item->Ref) != highlighted.end())
            PaintHighlight(painter, item->Bounds(), zoom);
        item->Paint(painter, zoom);
    }
}

} // namespace dv::visualisation
