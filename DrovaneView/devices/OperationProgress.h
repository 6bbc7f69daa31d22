#pragma once

#include <QObject>

#include <deque>
#include <functional>

namespace dv::devices {

/// The one operation that frmOperationStatus shows: a batch of device commands, or the board's calibration.
/// No run starts, and the run clock stands at 0, while there is one.
class OperationProgress : public QObject {
    Q_OBJECT
public:
    bool OperationInProgress() const { return inProgress; }
    const QString& OperationText() const { return text; }
    /// Until it has, there is nothing to show.
    bool HasSteps() const { return total > 0; }
    int Percent() const { return HasSteps() ? 100 * finished / total : 0; }

    /// For an operation that is no batch; those go through CommandRing::SendBatch.
    void StartOperationProgress(const QString& title);
    void SetCounts(int stepsFinished, int steps);
    void End();

    /// Calls `then` at once, or in its turn when no operation is in progress any more.
    void WhenIdle(std::function<void()> then);
    /// For the shut-down: what waits, now or later, is never called.
    void Terminate();

signals:
    /// An operation has begun, advanced or ended.
    void Changed();

private:
    void ServeWaiting();

    QString text;
    std::deque<std::function<void()>> waiting;
    int finished = 0;
    int total = 0;
    bool inProgress = false;
    bool terminating = false;
};

} // namespace dv::devices
