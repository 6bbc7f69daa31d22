#include "devices/OperationProgress.h"

namespace dv::devices {

void OperationProgress::StartOperationProgress(const QString& title)
{
    text = title;
    inProgress = true;
    SetCounts(0, 0);
}

void OperationProgress::SetCounts(int stepsFinished, int steps)
{
    finished = stepsFinished;
    total = steps;
    emit Changed();
}

void OperationProgress::End()
{
    inProgress = false;
    SetCounts(0, 0);
    ServeWaiting();
}

void OperationProgress::WhenIdle(std::function<void()> then)
{
    waiting.push_back(std::move(then));
    ServeWaiting();
}

void OperationProgress::Terminate()
{
    terminating = true;
}

void OperationProgress::ServeWaiting()
{
    while (!inProgress && !terminating && !waiting.empty()) {
        const std::function<void()> next = std::move(waiting.front());
        waiting.pop_front();
        next();
    }
}

} // namespace dv::devices
