#include "security/ui/UsersPage.h"

#include "common/ui/Widgets.h"
#include "security/ui/Grids.h"
#include "security/ui/frmServicePassword.h"
#include "security/ui/frmUser.h"

#include <QVBoxLayout>

namespace dv::security {
namespace {

QString StateOf(const UserRecord& record, Date now)
{
    switch (record.State) {
    case PasswordState::Locked: return "Locked";
    case PasswordState::MustBeChanged: return "Must be changed";
    case PasswordState::Valid: break;
    }
    return record.HasExpired(now) ? "Expired" : "Valid";
}

QStringList RowOf(const UserRecord& record, Date now)
{
    const std::optional<Date> validUntil = record.PasswordValidUntil();
    return {record.Name,
            StateOf(record, now),
            validUntil ? QString("%1 days").arg(record.ValidityDays) : "Unlimited",
            validUntil ? FormatDateEnglish(*validUntil, "dd.mm.yyyy") : "-",
            record.LastLogin == Date{} ? "-" : FormatDateEnglish(record.LastLogin, "dd.mm.yyyy hh:mm"),
            record.Rights == AllAuthorities ? "all" : DescribeRights(record.Rights)};
}

void Open(QDialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace

UsersPage::UsersPage(const Administration& administration, UserManagement& management, const Clock& clock,
                     Operator& user)
    : administration(administration), management(management), clock(clock), user(user),
      table(new TextTable({{"User"}, {"Password"}, {"Validity"}, {"Valid until"}, {"Last login"}, {"Rights"}}, this)),
      grid(MakeGrid("grdUsers", table)),
      builtInNote(Named<QLabel>("lblBuiltIn", "There is no administrator yet. " + EveryRightIsOpen +
                                                  " The first one ends the built-in account for good.")),
      change(MakeButton("cmdChangeUser", "C&hange…", "document-edit", [this] { ChangeSelected(); })),
      remove(MakeButton("cmdRemoveUser", "&Remove", "list-remove-user", [this] { RemoveSelected(); }))
{
    builtInNote->setWordWrap(true);
    ShowCellsAsToolTips(*table);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        MakeButton("cmdAddUser", "&Add…", "list-add-user", [this] { Open(new frmUser(this->management, {}, this)); }));
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(MakeButton("cmdServicePassword", "&Service Password…", "document-encrypt",
                                  [this] { Open(new frmServicePassword(this->management, this)); }));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(builtInNote);
    layout->addWidget(grid);
    layout->addLayout(buttons);

    connect(&administration, &Administration::UsersChanged, this, &UsersPage::Refresh);
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &UsersPage::EnableButtons);
    connect(grid, &QTableView::activated, this, &UsersPage::ChangeSelected);
}

void UsersPage::showEvent(QShowEvent*)
{
    Refresh();
}

void UsersPage::Refresh()
{
    std::vector<QStringList> rows;
    for (const UserRecord& record : administration.File().Users().UserTable)
        rows.push_back(RowOf(record, clock.Now()));
    table->SetRows(std::move(rows));
    FitColumns(*grid);
    builtInNote->setVisible(administration.IsBuiltInActive());
    EnableButtons();
}

void UsersPage::EnableButtons()
{
    change->setEnabled(Selected());
    remove->setEnabled(Selected());
}

const UserRecord* UsersPage::Selected() const
{
    return administration.File().Users().Find(table->index(SelectedRow(*grid), 0).data().toString());
}

void UsersPage::ChangeSelected()
{
    if (const UserRecord* record = Selected())
        Open(new frmUser(management, record, this));
}

void UsersPage::RemoveSelected()
{
    const QString name = Selected()->Name;
    user.Confirm({"Do you want to remove the user " + name + " ?", Severity::Question}, this, [this, name] {
        if (const Status status = management.RemoveUser(name); !status)
            user.Notify({ToQString(status.Error().Description), Severity::Warning}, this, {});
    });
}

} // namespace dv::security
