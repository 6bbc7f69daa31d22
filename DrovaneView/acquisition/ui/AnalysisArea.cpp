#include "acquisition/ui/AnalysisArea.h"

#include "acquisition/Tiling.h"
#include "common/Settings.h"

#include <QPainter>
#include <QScopedValueRollback>

namespace dv::acquisition {

AnalysisArea::AnalysisArea(const AnalysisModel& model) : model(model)
{
    setObjectName("AnalysisArea");
    connect(&model.Analysis, &AnalysisChannels::WindowShown, this, &AnalysisArea::ShowWindow);
    connect(&model.Analysis, &AnalysisChannels::ArrangementRequested, this, [this] { ArrangeAnalysisWindows(true); });
    connect(&model.Analysis, &AnalysisChannels::ActiveChannelChanged, this, &AnalysisArea::ActivateCurrentChannel);
    connect(this, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* activated) {
        const auto* window = qobject_cast<frmAnalysis*>(activated);
        if (window && !analysisArranging && this->model.Buffers[window->Channel()].WindowOpen)
            this->model.Analysis.SetActiveAnalysisChannel(window->Channel());
    });
    for (int channel = MaxChannels; channel >= 1; --channel)
        if (model.Buffers[channel].WindowOpen)
            ShowWindow(channel, true);
}

void AnalysisArea::ShowWindow(int channel, bool shown)
{
    if (shown && !analysisWindows[channel])
        MakeWindow(channel);
    if (frmAnalysis* window = analysisWindows[channel]; window && !shown) {
        const QScopedValueRollback arranging(analysisArranging, true);
        window->SetPeakWindowEditing(false);
        window->setWindowState(Qt::WindowNoState);
        window->hide();
    }
    ArrangeAnalysisWindows(shown);
}

void AnalysisArea::MakeWindow(int channel)
{
    auto* window = analysisWindows[channel] = new frmAnalysis(channel, model);
    addSubWindow(window);
    connect(window, &frmAnalysis::ScalingRequested, this, [this](int clicked) {
        model.Analysis.SetActiveAnalysisChannel(clicked);
        emit ScalingRequested(clicked);
    });
    connect(window, &frmAnalysis::RunMethodChanged, this, &AnalysisArea::RunMethodChanged);
}

std::vector<frmAnalysis*> AnalysisArea::OpenWindows() const
{
    std::vector<frmAnalysis*> open;
    for (frmAnalysis* window : analysisWindows)
        if (window && model.Buffers[window->Channel()].WindowOpen)
            open.push_back(window);
    return open;
}

void AnalysisArea::ArrangeAnalysisWindows(bool reshow)
{
    const QScopedValueRollback arranging(analysisArranging, true);
    if (reshow)
        Reshow();

    std::vector<frmAnalysis*> icons, windows;
    for (frmAnalysis* window : OpenWindows())
        (window->isMinimized() ? icons : windows).push_back(window);
    const std::vector<QRect> places =
        PlaceWindows(model.Config.WindowArrangement, static_cast<int>(windows.size()), PlaceIcons(icons));
    for (std::size_t index = windows.size(); index-- > 0;) {
        if (windows[index]->isMaximized())
            continue;
        windows[index]->setGeometry(places[index]);
        if (reshow)
            windows[index]->raise();
    }
    ActivateCurrentChannel();
    viewport()->update();
}

void AnalysisArea::Reshow()
{
    for (frmAnalysis* window : OpenWindows()) {
        const bool minimised = model.Config.WindowArrangement == Arrangement::ShowChannel &&
                               model.Settings.MinimizedChannels[window->Channel()];
        minimised ? window->showMinimized() : window->showNormal();
    }
}

/// In rows along the bottom edge. Returns the room above them.
QSize AnalysisArea::PlaceIcons(const std::vector<frmAnalysis*>& icons) const
{
    QSize room = viewport()->size();
    int left = room.width();
    for (frmAnalysis* icon : icons) {
        if (left + icon->width() > room.width()) {
            left = 0;
            room.rheight() -= icon->height();
        }
        icon->move(left, room.height());
        left += icon->width();
    }
    return room;
}

void AnalysisArea::ActivateCurrentChannel()
{
    const int channel = model.Analysis.ActiveAnalysisChannel();
    if (analysisWindows[channel] && model.Buffers[channel].WindowOpen)
        setActiveSubWindow(analysisWindows[channel]);
}

void AnalysisArea::resizeEvent(QResizeEvent* event)
{
    QMdiArea::resizeEvent(event);
    ArrangeAnalysisWindows(false);
}

void AnalysisArea::showEvent(QShowEvent* event)
{
    const QScopedValueRollback arranging(analysisArranging, true);
    QMdiArea::showEvent(event);
    ArrangeAnalysisWindows(false);
}

void AnalysisArea::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().window().color().darker(108));
    if (!OpenWindows().empty())
        return;
    painter.setPen(palette().placeholderText().color());
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap,
                     "Choose a channel in the toolbar, or load a Time Control File.");
}

} // namespace dv::acquisition
