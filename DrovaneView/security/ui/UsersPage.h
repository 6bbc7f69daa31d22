#pragma once

#include "common/TextTable.h"
#include "security/UserManagement.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace dv::security {

/// The table of users, and the buttons that change it.
class UsersPage final : public QWidget {
public:
    UsersPage(const Administration& administration, UserManagement& management, const Clock& clock, Operator& user);

private:
    void showEvent(QShowEvent* event) override;

    void Refresh();
    void EnableButtons();
    const UserRecord* Selected() const;
    void ChangeSelected();
    void RemoveSelected();

    const Administration& administration;
    UserManagement& management;
    const Clock& clock;
    Operator& user;
    TextTable* table;
    QTableView* grid;
    QLabel* builtInNote;
    QPushButton* change;
    QPushButton* remove;
};

} // namespace dv::security
