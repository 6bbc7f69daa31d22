#include "visualisation/ui/frmVisualisation.h"

#include "common/Text.h"
#include "common/ui/Look.h"
#include "common/ui/Widgets.h"
#include "security/Administration.h"

#include <QMenuBar>

namespace dv::visualisation {
namespace {

constexpr double MenuZooms[] = {0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
constexpr double SnapToFullSize = 0.01;

QString Percent(double zoom)
{
    return FormatInvariant(zoom * 100, "0") + '%';
}

} // namespace

frmVisualisation::frmVisualisation(Scene& scene, const DiagramStore& store, DiagramEditor& editor,
                                   DeviceOperation& operation, QWidget& editorWindow,
                                   security::Administration& administration, const Settings& settings)
    : scene(scene), store(store), editorWindow(editorWindow), settings(settings),
      canvas(new DiagramCanvas(scene, editor, operation))
{
    setObjectName("frmVisualisation");
    setWindowTitle(" System Visualisation");
    setWindowIcon(Icon("window-visualisation"));
    setCentralWidget(canvas);

    QMenu* file = menuBar()->addMenu("File");
    const auto openSetup = [&] {
        if (administration.CheckAuthority(security::Authority::ProgramSetup))
            BringUp(editorWindow);
    };
    file->addAction(Icon("program-setup"), " Setup", this, openSetup)->setObjectName("MSetup");
    file->addSeparator();
    file->addAction(Icon("program-exit"), " Exit", this, &QWidget::close)->setObjectName("MExit");
    MakeZoomMenu();

    connect(&scene, &Scene::Built, this, [this](bool fullSize) {
        if (sized)
            SetZoom(fullSize ? 1 : zoom);
    });
    connect(&editor, &DiagramEditor::ObjectInserted, this, [this] {
        activateWindow();
        canvas->setFocus();
    });
}

void frmVisualisation::MakeZoomMenu()
{
    zoomMenu = menuBar()->addMenu("Zoom");
    zoomMenu->setObjectName("M_Zoom");
    for (const double factor : MenuZooms) {
        QAction* action = zoomMenu->addAction(" &" + Percent(factor), this, [this, factor] {
            showNormal();
            SetZoom(factor);
        });
        action->setObjectName(Indexed("MZoom", static_cast<int>(zoomMenu->actions().size())));
        action->setCheckable(true);
        action->setData(factor);
    }
}

void frmVisualisation::SetZoom(double factor)
{
    zoom = settings.DisableZoom ? 1 : factor;
    canvas->SetZoom(zoom);
    for (QAction* action : zoomMenu->actions())
        action->setChecked(action->data().toDouble() == zoom);
    setWindowTitle(store.FileName().isEmpty() ? "Untitled (" + Percent(zoom) + ')'
                                              : store.FileName() + " (" + Percent(zoom) + ')');
    if (!isMaximized() && !isFullScreen())
        resize(scene.Size() * zoom + QSize(0, MenuHeight()));
}

double frmVisualisation::ZoomOfWindow() const
{
    const QSize full = scene.Size();
    const double byWidth = static_cast<double>(width()) / full.width();
    if (isMaximized() || isFullScreen())
        return std::min(byWidth, static_cast<double>(height() - MenuHeight()) / full.height());
    for (const double factor : MenuZooms) {
        if ((full * factor).width() == width())
            return factor;
    }
    return std::abs(byWidth - 1) <= SnapToFullSize ? 1 : byWidth;
}

int frmVisualisation::MenuHeight() const
{
    return menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
}

void frmVisualisation::showEvent(QShowEvent* event)
{
    if (event->spontaneous())
        return;
    zoomMenu->menuAction()->setVisible(!settings.DisableZoom);
    scene.SetOpen(true);
    // A window that was given no size, now or earlier, begins at 100 %.
    const bool keepsWidth = testAttribute(Qt::WA_Resized) && !store.Model().BackgroundFile.isEmpty();
    sized = true;
    SetZoom(keepsWidth ? ZoomOfWindow() : 1);
}

void frmVisualisation::hideEvent(QHideEvent* event)
{
    if (event->spontaneous())
        return;
    sized = false;
    editorWindow.close();
    scene.SetOpen(false);
}

void frmVisualisation::resizeEvent(QResizeEvent*)
{
    if (sized)
        SetZoom(ZoomOfWindow());
}

} // namespace dv::visualisation
