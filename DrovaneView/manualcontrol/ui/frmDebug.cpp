#include "manualcontrol/ui/frmDebug.h"

#include "common/ui/Look.h"
#include "common/ui/Widgets.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QPlainTextEdit>

namespace dv::manualcontrol {

using devices::LastSerialPort;

frmDebug::frmDebug(SerialMonitor& monitor, devices::Ports& ports)
    : monitor(monitor), terminal(Named<QPlainTextEdit>(Indexed("TerminalBox", 0)))
{
    setObjectName("frmDebug");
    setWindowTitle(" Serial Communication");
    setWindowIcon(Icon("window-serial-monitor"));
    resize(720, 460);

    // The trace's colours are made for white paper, whatever the desktop's theme.
    QPalette paper = terminal->palette();
    paper.setColor(QPalette::Base, Qt::white);
    terminal->setPalette(paper);
    terminal->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    terminal->setReadOnly(true);
    terminal->setUndoRedoEnabled(false);
    terminal->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(MakeToolbar());
    layout->addWidget(portPanel = MakePortButtons());
    layout->addWidget(terminal, 1);
    connect(&ports, &devices::Ports::Traced, this, &frmDebug::Append);
    connect(&ports, &devices::Ports::TrafficResumed, this, &frmDebug::Refresh);
}

QToolBar* frmDebug::MakeToolbar()
{
    auto* toolbar = Named<QToolBar>("Toolbar");
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto add = [&](const QString& key, const QString& icon, const QString& text, auto action) {
        QAction* button = toolbar->addAction(Icon(icon), text, this, [this, action] {
            action();
            Refresh();
        });
        button->setObjectName(key);
        return button;
    };
    stop = add("StopTimer", "media-playback-pause", "Stop serial communication", [this] { monitor.StopTraffic(); });
    resume = add("ContinueTimer", "media-playback-start", "Continue serial communication",
                 [this] { monitor.ContinueTraffic(); });
    resume->setCheckable(true);
    add("ClearDebugWin", "edit-clear-all", "Clear Debug Window", [this] { terminal->clear(); });
    return toolbar;
}

QWidget* frmDebug::MakePortButtons()
{
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setSpacing(2);
    grid->setContentsMargins(8, 2, 8, 6);
    grid->addWidget(new QLabel("COM"), 0, 0);
    grid->addWidget(new QLabel("Winsock "), 1, 0);
    grid->setColumnStretch(LastSerialPort + 1, 1);
    for (PortNumber port = 1; port <= SerialMonitor::LastPort; ++port) {
        const bool serial = port <= LastSerialPort;
        const int number = serial ? port : port - LastSerialPort;
        const QString digits = QString::number(number);
        auto* action = portButtons[port] = Named<QAction>((serial ? "COMPort" : "Winsock") + digits, digits, panel);
        action->setToolTip((serial ? "Serial Port COM" : "Winsock Port ") + digits);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, port] {
            monitor.MonitorPort = port;
            Refresh();
        });
        auto* button = new QToolButton;
        button->setDefaultAction(action);
        button->setMinimumWidth(2 * fontMetrics().height());
        grid->addWidget(button, serial ? 0 : 1, number);
    }
    return panel;
}

void frmDebug::Refresh()
{
    const bool stopped = monitor.IsStopped();
    stop->setVisible(!stopped);
    resume->setVisible(stopped);
    resume->setChecked(stopped);
    portPanel->setVisible(stopped);
    for (PortNumber port = 1; port <= SerialMonitor::LastPort; ++port) {
        portButtons[port]->setEnabled(monitor.IsAvailable(port));
        portButtons[port]->setChecked(port == monitor.MonitorPort);
    }
    terminal->setFocus();
}

void frmDebug::Append(const QString& text, const QColor& colour)
{
    if (!isVisible())
        return;
    QTextCursor cursor(terminal->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(colour);
    // A frame's start and end marks have no glyphs.
    QString shown = text;
    cursor.insertText(shown.removeIf([](QChar c) { return c < ' ' && c != '\r' && c != '\n'; }), format);

    if (const int excess = cursor.position() - MaxCharacters; excess > 0) {
        cursor.setPosition(0);
        cursor.setPosition(excess, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    if (!terminal->textCursor().hasSelection())
        terminal->moveCursor(QTextCursor::End);
}

void frmDebug::showEvent(QShowEvent*)
{
    Refresh();
}

void frmDebug::hideEvent(QHideEvent* event)
{
    if (event->spontaneous())
        return;
    monitor.Release();
    terminal->clear();
}

bool frmDebug::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !monitor.IsStopped())
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    const bool pastes = key.matches(QKeySequence::Paste);
    if (!pastes && (key.matches(QKeySequence::Copy) || key.text().isEmpty()))
        return false;
    monitor.Send(pastes ? QGuiApplication::clipboard()->text().toUpper() : key.text());
    return true;
}

} // namespace dv::manualcontrol
