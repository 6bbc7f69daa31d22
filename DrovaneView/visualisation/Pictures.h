#pragma once

#include "common/Paths.h"
#include "visualisation/Catalogue.h"

#include <QImage>

class QPainter;

namespace dv::visualisation {

/// An image that is scaled down once for each size, with a better filter than a painter's.
class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image) : source(std::move(image)) {}

    /// Pixels at 100 %.
    QSize Size() const { return source.size(); }
    /// Into a rectangle of the painter, which must not be scaled itself. An empty picture paints nothing.
    void Paint(QPainter& painter, const QRectF& target) const;

private:
    QImage source;
    mutable QImage scaled;
};

/// The bitmap of a catalogue object.
struct Sheet {
    QImage Bitmap;
    int Rows = 1, Columns = 1;

    QSize CellSize() const { return {Bitmap.width() / Columns, Bitmap.height() / Rows}; }
    /// Counted from 0, row by row; empty for a cell that the bitmap does not have.
    QImage Cell(int cell) const;
};

Result<QImage> LoadBitmap(const QString& path);
Result<Sheet> LoadSheet(const ProgramFolder& folder, const CatalogueObject& object);
/// What a diagram without a background is drawn on.
QImage Placeholder();

} // namespace dv::visualisation
