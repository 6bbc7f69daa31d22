#include "visualisation/Catalogue.h"

#include "common/Limits.h"
#include "common/Paths.h"
#include "visualisation/FieldReader.h"

namespace dv::visualisation {

ObjectClass CatalogueObject::Class() const
{
    if (Name == "Value Label" || Name == "Value Label 2")
        return ObjectClass::ValueLabel;
    if (Name == "Notification Label")
        return ObjectClass::NotificationLabel;
    return Name == "Information Display" ? ObjectClass::InformationDisplay : ObjectClass::Picture;
}

int CatalogueObject::NextRotationStep(int step) const
{
    return 2 * (step + 1) < std::min(Rows, AllOrientations) ? step + 1 : 0;
}

int CatalogueObject::OrientationCell(Orientation orientation) const
{
    return ((orientation.ObjectFlipped ? Rows / 2 : 0) + orientation.RotationStep) * Columns;
}

const CatalogueObject* Catalogue::Find(int kind) const
{
    return InRange(kind, 1, static_cast<int>(Objects.size())) ? &Objects[kind - 1] : nullptr;
}

std::vector<int> Catalogue::RowObjects() const
{
    const int count = static_cast<int>(Objects.size());
    std::vector<int> rows(count);
    for (int kind = 1; kind <= count; ++kind) {
        if (const int row = Find(kind)->DisplayOrder; InRange(row, 1, count))
            rows[row - 1] = kind;
    }
    return rows;
}

Result<Catalogue> DecodeCatalogue(QByteArrayView bytes)
{
    constexpr int MaxObjects = 200;
    FieldReader fields(bytes);
    Catalogue catalogue;
    catalogue.Objects.resize(fields.Number(0, MaxObjects));
    for (CatalogueObject& object : catalogue.Objects) {
        fields.Number(); // Its own number, which does not count: the place does.
        object = {fields.Text(), fields.Number(), fields.Number(), FileNameOf(fields.Text()), fields.Number()};
    }
    if (!fields.Outcome())
        return fields.Outcome().Error();
    return catalogue;
}

} // namespace dv::visualisation
