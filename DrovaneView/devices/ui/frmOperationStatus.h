#pragma once

#include "devices/CommandRing.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace dv::devices {

/// Shows itself while an operation is in progress. Esc skips the command whose answer is awaited.
class frmOperationStatus : public QWidget {
    Q_OBJECT
public:
    frmOperationStatus(const OperationProgress& progress, CommandRing& ring, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Follow();

    const OperationProgress& progress;
    CommandRing& ring;
    QLabel* lblOperation;
    QProgressBar* objProgressBar;
};

} // namespace dv::devices
