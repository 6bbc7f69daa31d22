#pragma once

#include "formats/Result.h"
#include "visualisation/Diagram.h"

namespace dv::visualisation {

/// Below the program folder. Whatever is in them is named by its file name alone.
inline const QString LayoutFolder = QStringLiteral("Visualisation/Visualisation Files/");
inline const QString ObjectFolder = QStringLiteral("Visualisation/Visualisation Objects/");
inline const QString BackgroundFolder = QStringLiteral("Visualisation/Visualisation Backgrounds/");
inline const QString CatalogueFile = ObjectFolder + "Objects.set";

struct Orientation {
    /// Quarter turns.
    int RotationStep = 0;
    bool ObjectFlipped = false;
};

struct CatalogueObject {
    /// Four quarter turns, and the same four mirrored.
    static constexpr int AllOrientations = 8;

    QString Name;
    /// The bitmap is a grid of equal cells: a row for each orientation, a column for each state.
    int Rows = 1;
    int Columns = 1;
    QString BitmapFile;
    /// Its row in the editor's list, from 1.
    int DisplayOrder = 0;

    /// By the name: anything but the four labels is a picture.
    ObjectClass Class() const;
    bool CanFlip() const { return Rows == AllOrientations; }
    int NextRotationStep(int step) const;
    int OrientationCell(Orientation orientation) const;
};

/// What diagrams are made of. An object's catalogue number is its place in the file, from 1.
struct Catalogue {
    std::vector<CatalogueObject> Objects;

    /// nullptr for a number that the catalogue does not have.
    const CatalogueObject* Find(int kind) const;
    /// The catalogue number of each row of the editor's list; 0 for a row that no object claims.
    std::vector<int> RowObjects() const;
};

Result<Catalogue> DecodeCatalogue(QByteArrayView bytes);

} // namespace dv::visualisation
