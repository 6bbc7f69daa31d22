#include "visualisation/LayoutFile.h"

#include "common/Paths.h"
#include "common/Text.h"
#include "visualisation/DeviceKeys.h"
#include "visualisation/FieldReader.h"

#include <set>

namespace dv::visualisation {
namespace {

const QString LineEnd = "\r\n";
const QString StoredLineEnd = "<CR>";

void ReadLook(FieldReader& fields, LabelStyle& style)
{
    style.FontName = fields.Text();
    style.Border = fields.Number() != 0;
    style.Opaque = fields.Number() != 0;
    style.Bold = fields.Number() != 0;
    style.Italic = fields.Number() != 0;
    style.FontSize = fields.Number();
    style.ForeColor = FromStoredColour(fields.Number(INT32_MIN, INT32_MAX));
}

void ReadObject(FieldReader& fields, DeviceEntry& entry, const Catalogue& catalogue)
{
    DiagramObject& object = entry.Objects.emplace_back();
    object.ControlIndex = fields.Number(0, MaxControls);
    object.Position.setX(fields.Number());
    object.Position.setY(fields.Number());
    object.ObjectKind = fields.Number();
    object.CellOffset = fields.Number();
    if (entry.ClassOf(object) == ObjectClass::Picture && !catalogue.Find(object.ObjectKind))
        fields.Fail("The catalogue has no object " + QString::number(object.ObjectKind));

    if (object.ObjectKind == NotificationKind)
        object.Style.Text = fields.Text().replace(StoredLineEnd, LineEnd);
    if (object.ObjectKind == NotificationKind || object.ObjectKind == InformationKind)
        ReadLook(fields, object.Style);
    else if (entry.ShowsValue())
        entry.ValueText = fields.Text();
}

/// Of two objects with the same index and kind the earlier entry's stays, but within an entry the later one.
void RemoveDuplicates(Diagram& diagram)
{
    std::set<std::pair<int, int>> taken;
    std::vector<DeviceEntry> kept;
    for (DeviceEntry& entry : diagram.DeviceEntries) {
        const std::vector<DiagramObject> read = std::exchange(entry.Objects, {});
        for (auto object = read.rbegin(); object != read.rend(); ++object) {
            if (taken.emplace(object->ControlIndex, object->ObjectKind).second)
                entry.Objects.insert(entry.Objects.begin(), *object);
        }
        if (read.empty() || !entry.Objects.empty())
            kept.push_back(std::move(entry));
    }
    diagram.DeviceEntries = std::move(kept);
}

QString Quoted(QString text)
{
    return '"' + text.replace('"', '\'') + '"';
}

/// Quoted only where the reader would otherwise split it or take it for a quoted text.
QString Field(const QString& text)
{
    return text.contains(',') || text.contains('\n') || Trim(text).startsWith('"') ? Quoted(text) : text;
}

QString ObjectLine(const DeviceEntry& entry, const DiagramObject& object)
{
    QStringList fields;
    const auto addNumbers = [&](std::initializer_list<int> numbers) {
        for (const int number : numbers)
            fields += QString::number(number);
    };
    const auto flag = [](bool on) { return on ? -1 : 0; };
    const LabelStyle& style = object.Style;

    addNumbers({object.ControlIndex, object.Position.x(), object.Position.y(), object.ObjectKind, object.CellOffset});
    if (object.ObjectKind == NotificationKind)
        fields += Field(QString(style.Text).replace(LineEnd, StoredLineEnd));
    if (object.ObjectKind == NotificationKind || object.ObjectKind == InformationKind) {
        fields += Field(style.FontName);
        addNumbers({style.Border, flag(style.Opaque), flag(style.Bold), flag(style.Italic), style.FontSize,
                    ToStoredColour(style.ForeColor)});
    } else if (entry.ShowsValue()) {
        fields += Quoted(entry.ValueText);
    }
    return fields.join(',');
}

} // namespace

Result<Diagram> DecodeLayout(QByteArrayView bytes, const Catalogue& catalogue, const Configuration& config,
                             const Settings& settings)
{
    FieldReader fields(bytes);
    Diagram diagram{.BackgroundFile = FileNameOf(fields.Text())};
    while (!fields.AtEnd()) {
        const int objectCount = fields.Number(0);
        DeviceEntry entry{.Key = fields.Text()};
        if (entry.Key == "None" || fields.AtEnd())
            continue;
        if (objectCount > MaxObjectsPerEntry)
            fields.Fail("More than 5 objects for one device");
        if (std::ssize(diagram.DeviceEntries) == MaxEntries)
            fields.Fail("More than 200 devices");
        if (const Status known = ClassifyDeviceEntry(entry, config, settings); !known && objectCount > 0)
            fields.Fail(ToQString(known.Error().Description));
        while (fields.Outcome() && std::ssize(entry.Objects) < objectCount)
            ReadObject(fields, entry, catalogue);
        diagram.DeviceEntries.push_back(std::move(entry));
    }
    if (!fields.Outcome())
        return fields.Outcome().Error();

    RemoveDuplicates(diagram);
    for (const ObjectClass objectClass :
         {ObjectClass::Picture, ObjectClass::ValueLabel, ObjectClass::NotificationLabel}) {
        if (diagram.Count(objectClass) > MaxControls)
            return Failure{"More than 200 objects of one class"};
    }
    return diagram;
}

QByteArray EncodeLayout(const Diagram& diagram)
{
    QString text = Field(diagram.BackgroundFile) + LineEnd;
    for (const DeviceEntry& entry : diagram.DeviceEntries) {
        text += QString::number(entry.Objects.size()) + ',' + Field(entry.Key) + LineEnd;
        for (const DiagramObject& object : entry.Objects)
            text += ObjectLine(entry, object) + LineEnd;
    }
    return ToBytes(text);
}

} // namespace dv::visualisation
