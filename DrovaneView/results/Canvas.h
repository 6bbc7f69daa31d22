#pragma once

#include "formats/PrintoutSettings.h"
#include "results/ChartScale.h"

#include <QPainter>

namespace dv {
class Page;
}

namespace dv::results {

/// A scaled view on a painter: what every chart painter draws on, for the screen and for paper alike.
///
/// While it lives the painter is antialiased, clipped to the plot and counts in pixels of 1/96 inch, also on paper.
/// So let it go before using the `Page` again:
///
///     {
///         Canvas canvas(page, page.InTwips(0.16, 0.19, 0.89, 0.48), view, printout);
///         PrintAxes(canvas);
///         PlotChromatogram(canvas, run, config);
///     }
class Canvas {
public:
    /// On the screen, over a plot that has the colour `background`.
    Canvas(QPainter& painter, const QRectF& plot, const ChromatogramView& view, const QColor& background);
    /// On white paper, with `plot` in twips. `printout` gives the curves' width and whether they are black.
    Canvas(Page& page, const QRectF& plot, const ChromatogramView& view, const formats::PrintoutSettings& printout);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QPainter& Painter() const { return painter; }
    const ChromatogramView& View() const { return view; }
    const ChartScale& Scale() const { return scale; }
    const QRectF& Plot() const { return scale.Plot(); }
    bool OnPaper() const { return onPaper; }
    bool Monochrome() const { return monochrome; }
    const QColor& Background() const { return background; }
    /// A colour that stands out from the background, or with an `opacity` below 1 a fainter one.
    QColor Ink(double opacity = 1) const;
    /// In pixels.
    double CurveWidth() const { return curveWidth; }
    /// How many dots the device has to a pixel, as far as the eye can tell them apart.
    double Density() const { return density; }

    void SetFont(double points, bool bold = false) const;
    /// A crisp line over the plot's full height, as for the elapsed time.
    void VerticalLine(float time, const QColor& colour, Qt::PenStyle style = Qt::SolidLine) const;
    /// A thin line between two pixels; on the screen a level or upright one is moved onto whole dots.
    void Hairline(QPointF from, QPointF to, const QColor& colour, Qt::PenStyle style = Qt::SolidLine) const;
    /// On the screen its edges are moved onto whole dots, and it is at least one wide and high.
    void Fill(const QRectF& box, const QColor& colour) const;
    /// The look of everything that is being dragged out: a veil with an outline.
    void RubberBand(const QRectF& box) const;

private:
    double OnDot(double pixel) const;

    QPainter& painter;
    const ChromatogramView& view;
    ChartScale scale;
    QColor background;
    bool onPaper = false;
    bool monochrome = false;
    double curveWidth = 1;
    double density = 1;
};

/// Near black on a light background and near white on a dark one.
QColor InkOn(const QColor& background);

/// A font's family at a size that is right where a pixel is 1/96 inch.
QFont ChartFont(QFont font, double points, bool bold = false);

} // namespace dv::results
