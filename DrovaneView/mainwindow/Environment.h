#pragma once

#include "common/Clock.h"
#include "mainwindow/ExternalControl.h"
#include "mainwindow/ExternalDataSystem.h"
#include "security/Passwords.h"

namespace dv {
class BoardLibrary;
class Printer;
} // namespace dv

namespace dv::devices {
class Hardware;
}

namespace dv::mainwindow {

/// All that the program takes from the world around it. It outlives the program.
struct Environment {
    QString AppPath;
    const Clock& Time;
    Operator& User;
    /// Serves unless the settings name a folder for PDFs.
    Printer& Printers;
    bool ShowSplash = true;

    quint16 ControlPort = ExternalControl::StandardPort;
    QString OwnSocket = ExeName();
    QString DataSystemSocket = ExternalDataSystem::StandardName;
    security::HashingCost Hashing = security::InteractiveCost;
    /// In place of "KATRO.DLL", and of the computer's ports and the pump adapters.
    BoardLibrary* Board = nullptr;
    devices::Hardware* Hardware = nullptr;
};

} // namespace dv::mainwindow
