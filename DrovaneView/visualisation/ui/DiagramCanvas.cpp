#include "visualisation/ui/DiagramCanvas.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace dv::visualisation {
namespace {

QPointF StepOf(int key)
{
    return {key == Qt::Key_Right  ? 1.0
            : key == Qt::Key_Left ? -1.0
                                  : 0.0,
            key == Qt::Key_Down ? 1.0
            : key == Qt::Key_Up ? -1.0
                                : 0.0};
}

QString MenuText(QString text)
{
    return text.replace('&', "&&");
}

} // namespace

DiagramCanvas::DiagramCanvas(Scene& scene, DiagramEditor& editor, DeviceOperation& operation)
    : scene(scene), editor(editor), operation(operation)
{
    setObjectName("picDiagram");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(&scene, &Scene::Changed, this, qOverload<>(&QWidget::update));
    connect(&editor, &DiagramEditor::Changed, this, qOverload<>(&QWidget::update));
}

void DiagramCanvas::SetZoom(double factor)
{
    zoom = factor;
    update();
}

bool DiagramCanvas::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const SceneItem* item = scene.ItemAt(QPointF(help->pos()) / zoom);
    QToolTip::showText(help->globalPos(), item ? item->ToolTip : QString(), this);
    return true;
}

const SceneItem* DiagramCanvas::PendingItem() const
{
    const std::optional<ObjectRef> pending = editor.Pending();
    return pending ? scene.Item(*pending) : nullptr;
}

void DiagramCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    scene.Paint(painter, zoom);
    if (const SceneItem* item = PendingItem()) {
        const QRectF bounds = item->Bounds();
        painter.setPen(QPen(palette().highlight(), 1.5, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(bounds.topLeft() * zoom, bounds.size() * zoom).adjusted(-1, -1, 1, 1));
    }
}

void DiagramCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPointF point = event->position() / zoom;
    const SceneItem* item = scene.ItemAt(point);
    editorHadPress = editor.TakesMouse();
    if (!item)
        return;
    if (event->button() != Qt::LeftButton) {
        if (const auto offer = operation.MenuOf(*item))
            ShowDevicePopup(*offer, event->globalPosition().toPoint());
    } else if (editorHadPress) {
        editor.Press(*item);
        Grab(point);
    } else {
        operation.Press(*item);
    }
}

void DiagramCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return mousePressEvent(event);
    const QPointF point = event->position() / zoom;
    if (editorHadPress || editor.TakesMouse())
        Grab(point);
    else if (const SceneItem* item = scene.ItemAt(point))
        operation.DoubleClick(*item);
}

void DiagramCanvas::Grab(QPointF point)
{
    const SceneItem* item = PendingItem();
    if (item && item->Bounds().contains(point))
        grip = point - item->Position;
}

void DiagramCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = event->position() / zoom;
    if (const std::optional<ObjectRef> pending = editor.Pending();
        grip && pending && event->buttons() == Qt::LeftButton)
        scene.MoveTo(*pending, point - *grip);

    const SceneItem* item = scene.ItemAt(point);
    if (item && editor.DeleteMode())
        setCursor(Qt::CrossCursor);
    else if (item && (editor.MoveMode() || editor.Pending() == item->Ref))
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}

void DiagramCanvas::mouseReleaseEvent(QMouseEvent*)
{
    grip.reset();
    operation.Release();
}

void DiagramCanvas::focusOutEvent(QFocusEvent*)
{
    // A window that a push button has opened may take the release away.
    operation.Release();
}

void DiagramCanvas::keyPressEvent(QKeyEvent* event)
{
    if (const SceneItem* item = PendingItem())
        scene.MoveTo(item->Ref, item->Position + StepOf(event->key()) / zoom);
    // The window's own keys get their turn too.
    event->ignore();
}

void DiagramCanvas::ShowDevicePopup(const DeviceMenu& offer, QPoint at)
{
    auto* popup = new QMenu(this);
    popup->setObjectName("MPopUp");
    popup->setAttribute(Qt::WA_DeleteOnClose);
    if (offer.Choices.empty()) {
        popup->addAction(MenuText(offer.Caption));
    } else {
        QMenu* states = popup->addMenu(MenuText(offer.Caption));
        for (const DeviceMenu::Choice& choice : offer.Choices) {
            QAction* action = states->addAction(MenuText(choice.Text), this, choice.Chosen);
            action->setObjectName(QString("MState(%1)").arg(states->actions().size()));
            action->setCheckable(choice.Checked);
            action->setChecked(choice.Checked);
        }
    }
    popup->popup(at);
}

} // namespace dv::visualisation
