#pragma once

#include "results/ChromatogramView.h"
#include "results/StoredRun.h"

#include <QObject>
#include <QPoint>
#include <QSizeF>

namespace dv {
class ErrorLog;
class Operator;
} // namespace dv

namespace dv::integration {

/// The result files that the compare window overlays. Each is read once, when the list is opened.
class Comparison : public QObject {
    Q_OBJECT
public:
    Comparison(Operator& user, ErrorLog& errors) : user(user), errors(errors) {}

    /// As the window has scaled it last.
    results::ChromatogramView CompareView;
    /// The size of the window's plot, in pixels.
    QSizeF PlotOnScreen;

    /// Replaces the list by the first `MaxComparedFiles`, sorted by name, and shows each file's first channel.
    void OpenResultFiles(QStringList paths);
    /// Full paths. File n, counted from 1, has the colours `CompareColors[n]`.
    const QStringList& CompareFiles() const { return files; }
    int CompareFileCount() const { return static_cast<int>(files.size()); }
    /// One for each file, as `PlotComparison` takes them. That of a file which could not be read is empty.
    const std::vector<results::StoredRun>& Runs() const { return runs; }

    /// This channel alone.
    void ShowChannel(int channel);

    /// From one file to the next, in pixels to the right and up. It applies in and out of the offset mode.
    QPoint CompareShift() const { return shift; }
    /// The shift that stacks the curves on a plot of that size by the same times and values as on the screen.
    QPointF ShiftOn(QSizeF plot) const;
    bool CompareOffsetMode() const { return offsetMode; }
    void SetOffsetMode(bool on);
    /// Only in the offset mode. A shift beyond 16 bits is refused with a beep.
    void ShiftBy(QPoint step);

    QString StatusText() const;

signals:
    /// The list was replaced. `Changed` follows.
    void FilesOpened();
    void Changed();

private:
    Operator& user;
    ErrorLog& errors;
    QStringList files;
    std::vector<results::StoredRun> runs;
    QPoint shift;
    bool offsetMode = false;
};

} // namespace dv::integration
