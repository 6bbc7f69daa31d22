#pragma once

#include "common/Commands.h"
#include "common/ConfigurationStore.h"
#include "common/DeviceStates.h"
#include "common/DisplayValues.h"
#include "common/LoadedBoardLibrary.h"
#include "common/Printer.h"
#include "mainwindow/Environment.h"
#include "mainwindow/Guard.h"
#include "security/Login.h"
#include "security/Protocol.h"
#include "security/UserManagement.h"

namespace dv::mainwindow {

/// The two lowest floors, which are there before the setup file is read. It reads the settings file.
struct Ground {
    explicit Ground(const Environment& environment);

    const ProgramFolder folder;
    const Clock& clock;
    Operator& user;
    ErrorLog errors;
    Guard guard;
    const Settings settings;
    LoadedBoardLibrary installedBoard;
    BoardLibrary& board;
    PdfPrinter pdfPrinter;
    Printer& printer;

    /// The factory's, until a setup file has been read.
    Configuration config = FactoryConfiguration();
    ConfigurationStore store;
    RunState runState;
    Commands commands;
    DeviceStates deviceStates;
    DisplayValues displays;

    security::Passwords passwords;
    security::Administration administration;
    security::Protocol protocol;
    security::Login login;
    security::UserManagement userManagement;
};

} // namespace dv::mainwindow
