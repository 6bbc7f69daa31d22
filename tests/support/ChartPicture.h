#pragma once

#include "results/Canvas.h"

#include <QImage>

#include <functional>

namespace dv::test {

/// A plot of 1000 x 400 pixels on white, without axes, that can be asked what was painted where.
class ChartPicture {
public:
    ChartPicture(const results::ChromatogramView& view, const std::function<void(const results::Canvas&)>& paint)
        : Scale(Image.rect(), view.Shown)
    {
        Image.fill(Qt::white);
        QPainter painter(&Image);
        paint(results::Canvas(painter, Scale.Plot(), view, Qt::white));
    }

    /// Within a pixel of a point of the chart; a smoothed line counts, although it never has quite its colour.
    bool Has(const QColor& colour, results::ChartPoint point) const
    {
        const QPoint pixel = Scale.ToPixel(point).toPoint();
        return Count(colour, QRect(pixel - QPoint(1, 1), QSize(3, 3))) > 0;
    }

    int Count(const QColor& colour, QRect area = {0, 0, 1000, 400}) const
    {
        area &= Image.rect();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += Distance(Image.pixel(x, y), colour.rgb()) * 2 < Distance(qRgb(255, 255, 255), colour.rgb());
        }
        return count;
    }

    QImage Image{1000, 400, QImage::Format_RGB32};
    results::ChartScale Scale;

private:
    static int Distance(QRgb one, QRgb other)
    {
        return std::abs(qRed(one) - qRed(other)) + std::abs(qGreen(one) - qGreen(other)) +
               std::abs(qBlue(one) - qBlue(other));
    }
};

} // namespace dv::test
