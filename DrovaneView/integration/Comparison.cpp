#include "integration/Comparison.h"

#include "common/Operator.h"
#include "results/ViewLoading.h"

namespace dv::integration {

void Comparison::OpenResultFiles(QStringList paths)
{
    if (paths.size() > MaxComparedFiles) {
        paths.resize(MaxComparedFiles);
        user.Notify({"Only 100 Chromatograms are possible to load !", Severity::Warning});
    }
    std::stable_sort(paths.begin(), paths.end(), [](const QString& first, const QString& second) {
        return FileNameOf(first).compare(FileNameOf(second), Qt::CaseInsensitive) < 0;
    });
    runs = results::LoadComparedRuns(paths, errors);
    files = std::move(paths);
    CompareView.ShowChannel = {};
    CompareView.Zooming = false;
    results::GetCompareScaling(CompareView, runs, true);
    emit FilesOpened();
    emit Changed();
}

void Comparison::ShowChannel(int channel)
{
    CompareView.ShowChannel = {channel};
    emit Changed();
}

QPointF Comparison::ShiftOn(QSizeF plot) const
{
    if (PlotOnScreen.isEmpty())
        return shift;
    return {shift.x() * plot.width() / PlotOnScreen.width(), shift.y() * plot.height() / PlotOnScreen.height()};
}

void Comparison::SetOffsetMode(bool on)
{
    offsetMode = on;
    emit Changed();
}

void Comparison::ShiftBy(QPoint step)
{
    if (!offsetMode)
        return;
    const QPoint wanted = shift + step;
    if (!std::in_range<std::int16_t>(wanted.x()) || !std::in_range<std::int16_t>(wanted.y()))
        return user.Beep();
    shift = wanted;
    emit Changed();
}

QString Comparison::StatusText() const
{
    if (offsetMode) {
        return "Chromatogram offsets:  X = " + QString::number(shift.x()) +
               " pixel  /  Y =" + QString::number(shift.y()) + " pixel";
    }
    return files.isEmpty() ? "No Chromatogram loaded" : "Chromatograms loaded: " + QString::number(files.size());
}

} // namespace dv::integration
