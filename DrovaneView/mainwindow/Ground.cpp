#include "mainwindow/Ground.h"

namespace dv::mainwindow {
namespace {

/// Without its settings file the program is not in demo mode, and whoever started it must know that. A file that
/// holds no setting, such as an empty one, leaves the program just as far from its settings.
Settings LoadIniSettings(const ProgramFolder& folder, ErrorLog& errors)
{
    const auto ini = formats::IniFile::Load(ToPath(folder.SettingsFile()), formats::IniFile::Missing::IsFailure);
    if (ini && ini->HoldsKeys())
        return Settings(*ini);
    errors.Report("Error while loading " + ExeName() + ".ini !\rThe default settings are in force: " + ExeName() +
                      " is not running as Demoversion and addresses the instruments.",
                  "ModSetup - LoadIniSettings", ini ? Failure{"The file holds no settings"} : ini.Error());
    return Settings();
}

} // namespace

Ground::Ground(const Environment& environment)
    : folder(environment.AppPath), clock(environment.Time), user(environment.User), errors(folder, clock, user),
      guard(errors), settings(LoadIniSettings(folder, errors)),
      installedBoard(folder.File(LoadedBoardLibrary::FileName),
                     [this](const Failure& failure) {
                         errors.Report("Error while calling the Board Library !", "ModDrovaneView - KATRO", failure);
                     }),
      board(environment.Board ? *environment.Board : installedBoard), pdfPrinter(folder.File(settings.PdfFolder)),
      printer(settings.PdfFolder.isEmpty() ? environment.Printers : pdfPrinter),
      store(config, settings, folder, board, user, errors), commands(user), passwords(environment.Hashing),
      administration(folder, clock, user, errors), protocol(folder, clock, runState, administration, errors),
      login(administration, passwords, clock, user), userManagement(administration, passwords, clock)
{}

} // namespace dv::mainwindow
