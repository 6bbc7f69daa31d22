#include "visualisation/Pictures.h"

#include "common/Text.h"

#include <QImageReader>
#include <QPainter>

namespace dv::visualisation {

void Picture::Paint(QPainter& painter, const QRectF& target) const
{
    const qreal density = painter.device()->devicePixelRatioF();
    const QSize pixels = (target.size() * density).toSize();
    if (source.isNull() || pixels.isEmpty())
        return;
    if (scaled.size() != pixels)
        scaled = source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPointF corner = (target.topLeft() * density).toPoint();
    painter.drawImage(QRectF(corner / density, QSizeF(pixels) / density), scaled);
}

QImage Sheet::Cell(int cell) const
{
    if (cell < 0 || cell >= Rows * Columns)
        return {};
    const QSize size = CellSize();
    return Bitmap.copy({QPoint(cell % Columns * size.width(), cell / Columns * size.height()), size});
}

Result<QImage> LoadBitmap(const QString& path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return FailureOf(FileNameOf(path) + ": " + reader.errorString());
    return image;
}

Result<Sheet> LoadSheet(const ProgramFolder& folder, const CatalogueObject& object)
{
    const Result<QImage> bitmap = LoadBitmap(folder.File(ObjectFolder + object.BitmapFile));
    if (!bitmap)
        return bitmap.Error();
    if (object.Rows < 1 || object.Columns < 1 || object.Rows > bitmap->height() || object.Columns > bitmap->width())
        return FailureOf(object.BitmapFile + ": The catalogue's rows and columns do not fit the bitmap");
    return Sheet{*bitmap, object.Rows, object.Columns};
}

QImage Placeholder()
{
    constexpr int Grid = 20;
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(QColor(0xF7F9FB));
    for (int y = Grid; y < image.height(); y += Grid) {
        for (int x = Grid; x < image.width(); x += Grid)
            image.setPixel(x, y, qRgb(0x90, 0x9C, 0xA8));
    }
    return image;
}

} // namespace dv::visualisation
