#include "results/ui/ChartWidget.h"

#include "common/ErrorLog.h"
#include "results/Axes.h"

#include <QMouseEvent>

namespace dv::results {

ChartWidget::ChartWidget(ChromatogramView& view, const Configuration& config, Operator& user, ErrorLog& errors,
                         ChartContent content)
    : view(view), config(config), user(user), errors(errors), content(std::move(content)),
      zoom([this](ChartPoint corner, ChartPoint opposite) {
          this->view.ZoomTo(corner, opposite);
          Refresh();
      })
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartWidget::Refresh()
{
    const Result<Scaling> outcome = content.Scale();
    scaled = outcome && *outcome != Scaling::NothingToShow;
    const bool reported = std::exchange(failing, !outcome);
    if (!scaled)
        CancelDrag();
    Redraw();
    if (!outcome && !reported)
        errors.Report("Error while scaling Grafic !", "ModResultFile - ScaleGrafic", outcome.Error());
    else if (outcome && *outcome == Scaling::ZoomRefused)
        user.Beep();
}

void ChartWidget::Redraw()
{
    pictureStale = true;
    update();
}

void ChartWidget::SetTool(ChartTool* newTool)
{
    if (newTool == tool)
        return;
    CancelDrag();
    tool = newTool;
    // What a tool does to the data must not move the picture under it.
    view.ZoomPending = false;
    ShowTool(false);
}

void ChartWidget::SetZoomEnabled(bool enabled)
{
    if (!enabled && !tool)
        CancelDrag();
    zoomEnabled = enabled;
}

ChartScale ChartWidget::Scale() const
{
    return {PlotWithin(rect(), view, font()), view.Shown};
}

std::optional<ReadOut> ChartWidget::CurrentReadOut() const
{
    return scaled && view.ShowPeakValue && content.ReadOutAt ? content.ReadOutAt(readOutPosition) : std::nullopt;
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    if (pictureStale || picture.size() != size() * devicePixelRatioF() || pictureBackground != Background())
        PaintPicture();
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
    if (!HasPlot())
        return;
    const Canvas canvas(painter, Scale().Plot(), view, Background());
    if (content.PaintOverlay)
        content.PaintOverlay(canvas);
    if (const ChartTool* active = ActiveTool())
        active->Paint(canvas);
    if (const auto readOut = CurrentReadOut(); readOut && !dragging)
        DrawReadOut(canvas, *readOut);
}

void ChartWidget::PaintPicture()
{
    const QSize dots = size() * devicePixelRatioF();
    if (picture.size() != dots)
        picture = QPixmap(dots);
    picture.setDevicePixelRatio(devicePixelRatioF());
    pictureBackground = Background();
    picture.fill(pictureBackground);
    pictureStale = false;

    QPainter painter(&picture);
    painter.setFont(font());
    if (!scaled) {
        painter.setOpacity(0.55);
        painter.setPen(InkOn(pictureBackground));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, content.EmptyText);
    } else if (HasPlot()) {
        const Canvas canvas(painter, Scale().Plot(), view, pictureBackground);
        DrawAxes(canvas);
        content.Paint(canvas);
        DrawFrame(canvas);
    }
}

void ChartWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        Redraw();
    QWidget::changeEvent(event);
}

void ChartWidget::hideEvent(QHideEvent*)
{
    CancelDrag();
}

void ChartWidget::leaveEvent(QEvent*)
{
    if (ChartTool* active = ActiveTool(); active && !dragging)
        active->Leave();
    update();
}

void ChartWidget::mousePressEvent(QMouseEvent* event)
{
    const QPointF pixel = event->position();
    if (event->button() != Qt::LeftButton || !OnPlot(pixel))
        return;
    // A release can get lost, as when a message box opens in the middle of a drag.
    CancelDrag();
    Hover(pixel);
    emit Pressed({Scale(), pixel});
    if (ChartTool* active = ActiveTool()) {
        dragging = true;
        active->Press({Scale(), pixel});
    }
    ShowTool(true);
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        CancelDrag();
    if (!dragging)
        return Hover(event->position());
    ActiveTool()->Drag({Scale(), event->position()});
    ShowTool(true);
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF pixel = event->position();
    if (event->button() == Qt::LeftButton && std::exchange(dragging, false))
        ActiveTool()->Release({Scale(), pixel});
    else if (event->button() == Qt::RightButton && dragging)
        CancelDrag();
    else if (event->button() == Qt::RightButton && OnPlot(pixel))
        RightClick(pixel);
    ShowTool(OnPlot(pixel));
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (OnPlot(event->position()))
        mousePressEvent(event);
    else if (event->button() == Qt::LeftButton)
        emit AxesDoubleClicked();
}

QColor ChartWidget::Background() const
{
    return config.ProgramColours[ProgramColour::ChromatogramBackground].Colour;
}

bool ChartWidget::HasPlot() const
{
    constexpr double SmallestPlot = 3;
    const QRectF plot = Scale().Plot();
    return scaled && plot.width() >= SmallestPlot && plot.height() >= SmallestPlot;
}

bool ChartWidget::OnPlot(QPointF pixel) const
{
    return HasPlot() && Scale().Plot().contains(pixel);
}

ChartTool* ChartWidget::ActiveTool()
{
    return tool ? tool : zoomEnabled ? &zoom : nullptr;
}

void ChartWidget::Hover(QPointF pixel)
{
    const ChartMouse mouse{Scale(), pixel};
    const bool onPlot = OnPlot(pixel);
    if (onPlot)
        readOutPosition = mouse.Time();
    emit Hovered(mouse, onPlot);
    if (ChartTool* active = ActiveTool())
        onPlot ? active->Hover(mouse) : active->Leave();
    ShowTool(onPlot);
}

void ChartWidget::RightClick(QPointF pixel)
{
    Hover(pixel);
    if (tool && tool->RightClick({Scale(), pixel}))
        return;
    view.Zooming = false;
    Refresh();
    emit Unzoomed();
}

void ChartWidget::CancelDrag()
{
    if (!std::exchange(dragging, false))
        return;
    ActiveTool()->Cancel();
    update();
}

void ChartWidget::ShowTool(bool onPlot)
{
    const ChartTool* active = ActiveTool();
    const Qt::CursorShape shape = active && onPlot ? active->Cursor() : Qt::ArrowCursor;
    if (shape == Qt::ArrowCursor)
        unsetCursor();
    else if (cursor().shape() != shape)
        setCursor(shape);
    update();
}

} // namespace dv::results
