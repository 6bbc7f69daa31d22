#include "visualisation/Diagram.h"

#include <algorithm>
#include <set>

namespace dv::visualisation {
namespace {

std::set<ObjectClass> ClassesIn(const DeviceEntry& entry)
{
    std::set<ObjectClass> classes;
    for (const DiagramObject& object : entry.Objects)
        classes.insert(entry.ClassOf(object));
    return classes;
}

/// Numbers the objects of each class from 1 without gaps, in the order that they had.
void Renumber(Diagram& diagram, const std::set<ObjectClass>& classes)
{
    for (const ObjectClass objectClass : classes) {
        std::vector<DiagramObject*> objects;
        for (DeviceEntry& entry : diagram.DeviceEntries) {
            for (DiagramObject& object : entry.Objects) {
                if (entry.ClassOf(object) == objectClass)
                    objects.push_back(&object);
            }
        }
        std::ranges::stable_sort(objects, {}, &DiagramObject::ControlIndex);
        int index = 0;
        for (DiagramObject* object : objects)
            object->ControlIndex = ++index;
    }
}

constexpr int AfterAllOthers = MaxControls + 1;

} // namespace

bool DeviceEntry::ShowsValue() const
{
    return DeviceType == VisualisationDeviceType::Value || DeviceType == VisualisationDeviceType::Value2;
}

ObjectClass DeviceEntry::ClassOf(const DiagramObject& object) const
{
    if (Key.startsWith("Value") || Key.startsWith("R&I Value"))
        return ObjectClass::ValueLabel;
    if (object.ObjectKind == NotificationKind)
        return ObjectClass::NotificationLabel;
    return object.ObjectKind == InformationKind ? ObjectClass::InformationDisplay : ObjectClass::Picture;
}

std::optional<int> Diagram::Find(const QString& key) const
{
    const auto found = std::ranges::find(DeviceEntries, key, &DeviceEntry::Key);
    if (found == DeviceEntries.end())
        return std::nullopt;
    return static_cast<int>(found - DeviceEntries.begin());
}

int Diagram::Count(ObjectClass objectClass) const
{
    int count = 0;
    for (const DeviceEntry& entry : DeviceEntries) {
        for (const DiagramObject& object : entry.Objects)
            count += entry.ClassOf(object) == objectClass;
    }
    return count;
}

void Diagram::Add(int entry, DiagramObject object)
{
    DeviceEntry& owner = DeviceEntries[entry];
    object.ControlIndex = AfterAllOthers;
    owner.Objects.push_back(object);
    Renumber(*this, {owner.ClassOf(object)});
}

void Diagram::Replace(int entry, DiagramObject object)
{
    DeviceEntry& owner = DeviceEntries[entry];
    std::set<ObjectClass> classes = ClassesIn(owner);
    classes.insert(owner.ClassOf(object));
    const bool inheritsIndex = !owner.Objects.empty() && owner.ClassOf(owner.Objects.front()) == owner.ClassOf(object);
    object.ControlIndex = inheritsIndex ? owner.Objects.front().ControlIndex : AfterAllOthers;
    owner.Objects = {object};
    Renumber(*this, classes);
}

void Diagram::Delete(ObjectRef which)
{
    DeviceEntry& owner = DeviceEntries[which.Entry];
    const ObjectClass objectClass = owner.ClassOf(owner.Objects[which.Slot]);
    const bool isText = objectClass == ObjectClass::NotificationLabel || objectClass == ObjectClass::InformationDisplay;
    if (isText && owner.Objects.size() > 1) {
        owner.Objects.erase(owner.Objects.begin() + which.Slot);
        return Renumber(*this, {objectClass});
    }
    const std::set<ObjectClass> classes = ClassesIn(owner);
    DeviceEntries.erase(DeviceEntries.begin() + which.Entry);
    Renumber(*this, classes);
}

} // namespace dv::visualisation
