#pragma once

#include "common/Printer.h"
#include "security/Protocol.h"
#include "setup/SetupSession.h"
#include "setup/ui/SetupPage.h"

class QLabel;
class QListWidget;
class QStackedWidget;

namespace dv::setup {

/// The frame around the pages of the setup: their list, the File menu, and the ways in which the window is left.
class frmSetup : public QWidget {
    Q_OBJECT
public:
    frmSetup(SetupSession& session, const ConfigurationStore& store, const security::Administration& administration,
             security::Protocol& protocol, Operator& user, ErrorLog& errors);

    void AddPage(const QString& title, const QString& icon, SetupPage* page);
    /// An open window only comes to the front, and keeps what was typed.
    void Open();
    /// Asks nothing and discards nothing.
    void CloseForShutDown();
    /// Lets every page take up new names and valves.
    void RefreshLists();

signals:
    void PrintRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* MakeMenu();
    /// Ctrl+Tab, Ctrl+PgDown and their reverses change the page.
    void MakePageKeys();
    QLayout* MakeFoot();
    void FormUpdate();
    void GetSetupParameter();
    void FinishTyping();
    void ShowValidated();
    /// The answer is dropped when the window has been closed meanwhile.
    void Ask(const Message& question, Buttons buttons, std::function<void(Answer)> then);
    void AskToBackup();
    void AskToRestore();
    void SaveOnClose();
    void ExitIfSaved(bool saved);
    void Discard();
    void Leave();
    void LogModified();

    SetupSession& session;
    const ConfigurationStore& store;
    const security::Administration& administration;
    security::Protocol& protocol;
    Operator& user;
    ErrorLog& errors;
    std::vector<SetupPage*> pages;
    QListWidget* tabs;
    QStackedWidget* containers;
    QLabel* pageTitle;
    QLabel* validatedNote;
    QAction *backup = nullptr, *cancel = nullptr, *exit = nullptr;
};

} // namespace dv::setup
