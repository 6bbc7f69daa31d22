#pragma once

#include <QButtonGroup>
#include <QWidget>

namespace dv::editor {

/// A sketch of a peak with lamps on it, with which the user picks the moment whose events they want to see. A click
/// anywhere else, or on the button in its corner, picks the settings.
class PeakDiagram : public QWidget {
    Q_OBJECT
public:
    /// In place of a lamp's id.
    static constexpr int Settings = 100;

    /// Places run from 0 to 1, from left to right and from the baseline upwards.
    struct Lamp {
        int Id;
        QString Name;
        QString ToolTip;
        QPointF Place;
        /// Written beside the lamp, on the side that `CaptionSide` tells.
        QString Caption;
        Qt::AlignmentFlag CaptionSide;
    };
    struct Sketch {
        std::function<double(double)> Curve;
        /// The stretch that is watched.
        double From, To;
        std::vector<Lamp> Lamps;
    };

    PeakDiagram(Sketch sketch, const QString& settingsName, const QString& settingsCaption);

    /// Lights that lamp alone.
    void SetChosen(int id);
    /// A threshold's level, and the stretch of the peak above it that counts as the area delay.
    void ShowLevel(std::optional<double> newLevel, std::optional<double> newDelayEnd);

    QSize sizeHint() const override;

signals:
    /// Nothing lights up until `SetChosen` says so.
    void Chosen(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointF At(QPointF place) const;
    QPolygonF Outline(double from, double to, double floor) const;
    void PaintLevel(QPainter& painter) const;
    void PaintCaptions(QPainter& painter) const;

    Sketch sketch;
    QButtonGroup selectors;
    int chosen = Settings;
    std::optional<double> level;
    std::optional<double> delayEnd;
};

/// A bell of height 1.
double Bell(double x, double centre, double width);

} // namespace dv::editor
