#pragma once

#include "common/Settings.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace dv {

enum class Align { Left, Right, Centre };

/// The sheet being printed. Positions are fractions of the whole sheet's width and height; the painter underneath
/// works in twips, for the pictures that are shared with the screen.
class Page {
public:
    static constexpr int TwipsPerInch = 1440;
    static constexpr int TwipsPerPoint = 20;
    /// The width of rules and frames, in twips.
    static constexpr double ThinLine = 8;

    /// Begins the first sheet; IsActive tells whether the device took it.
    Page(QPagedPaintDevice& device, QPageLayout::Orientation orientation);

    bool IsActive() const { return painter.isActive(); }
    void NewPage() { NewPage(Orientation()); }
    void NewPage(QPageLayout::Orientation orientation);
    /// From 1.
    int Number() const { return number; }
    QPageLayout::Orientation Orientation() const { return device.pageLayout().orientation(); }

    void SetFont(double points, bool bold = false, bool italic = false, const QString& family = "Arial");
    /// `y` is the top of the text. A text wider than `maxWidth` is set smaller, and cut with "…" if that is not enough.
    void PrintTextAt(Align align, double x, double y, const QString& text, const QColor& colour = Qt::black,
                     double maxWidth = 1);
    /// Turned counter-clockwise about its top left corner: 90 degrees reads upwards.
    void PrintRotatedText(double x, double y, double degrees, const QString& text, const QColor& colour = Qt::black);
    double TextWidth(const QString& text) const;
    double TextHeight() const;
    /// The text in as many lines of that width as it needs.
    QStringList Wrap(const QString& text, double width) const;

    void Line(double x1, double y1, double x2, double y2, const QColor& colour = Qt::black);
    void Frame(double x1, double y1, double x2, double y2, const QColor& colour = Qt::black);
    void Fill(double x1, double y1, double x2, double y2, const QColor& colour);

    /// The logo, or without such a file the company's name, centred in a cell of the header and shrunk to fit it.
    /// A file that is no picture is a failure.
    Status PrintLogo(const QRectF& cell, const QString& logoFile, const CompanySettings& company);

    QPainter& Painter() { return painter; }
    /// The sheet's width and height in twips.
    QSizeF Size() const;
    QPointF InTwips(double x, double y) const;
    QRectF InTwips(double x1, double y1, double x2, double y2) const;

private:
    QPagedPaintDevice& device;
    QPainter painter;
    int number = 1;
};

} // namespace dv
