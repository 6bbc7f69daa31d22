#pragma once

#include "manualcontrol/SerialMonitor.h"

#include <QWidget>

class QPlainTextEdit;
class QToolBar;

namespace dv::manualcontrol {

/// Shows the traffic on the instrument lines and, while that is stopped, is a terminal on one of them.
class frmDebug final : public QWidget {
public:
    /// Older text is dropped.
    static constexpr int MaxCharacters = 5000;

    frmDebug(SerialMonitor& monitor, devices::Ports& ports);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolBar* MakeToolbar();
    QWidget* MakePortButtons();
    void Refresh();
    void Append(const QString& text, const QColor& colour);

    SerialMonitor& monitor;
    QPlainTextEdit* terminal;
    QAction* stop = nullptr;
    QAction* resume = nullptr;
    QWidget* portPanel = nullptr;
    Numbered<QAction*, SerialMonitor::LastPort> portButtons{};
};

} // namespace dv::manualcontrol
