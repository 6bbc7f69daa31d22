#pragma once

#include <QObject>

namespace dv::mainwindow {

/// Tells another data system of the run, over a local socket. One that is missing or silent changes nothing in the
/// run: nobody waits for it, and no failure is reported.
class ExternalDataSystem : public QObject {
public:
    static constexpr const char* StandardName = "Morvex7";

    explicit ExternalDataSystem(QString socketName) : socketName(std::move(socketName)) {}

    /// For `RunSignals::DataSystemCommand`. Each command has a connection of its own, whose end is the command's.
    void SendDdeCommand(const QString& command);

private:
    QString socketName;
};

} // namespace dv::mainwindow
