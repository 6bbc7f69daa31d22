#pragma once

#include "devices/LinkStartup.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace dv::devices {

/// Shows itself while the start-up waits for the TCP device links. Holding Esc shortens the wait.
class frmWinsockStatus : public QWidget {
public:
    explicit frmWinsockStatus(LinkStartup& startup, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct Row {
        QLabel* Address = nullptr;
        QLabel* Mark = nullptr;
    };

    void Follow();

    LinkStartup& startup;
    QProgressBar* progressBar;
    Numbered<Row, SocketLinkCount> rows;
};

} // namespace dv::devices
