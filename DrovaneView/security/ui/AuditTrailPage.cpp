#include "security/ui/AuditTrailPage.h"

#include "common/ui/Widgets.h"
#include "security/ui/Grids.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dv::security {
namespace {

std::vector<TextTable::Column> Columns()
{
    std::vector<TextTable::Column> columns;
    for (const QString& title : AuditColumns)
        columns.push_back({title});
    return columns;
}

Date StartOf(QDate day)
{
    return Date::From({day.year(), day.month(), day.day()});
}

} // namespace

AuditTrailPage::AuditTrailPage(const Administration& administration, const Settings& settings,
                               const Configuration& config, const ProgramFolder& folder, const Clock& clock,
                               Operator& user, Printer& printer, ErrorLog& errors)
    : administration(administration), settings(settings), config(config), folder(folder), clock(clock), user(user),
      printer(printer), errors(errors),
      table(new TextTable(
          Columns(), [this](int row, int column) { return AuditCell(this->administration.File(), shown[row], column); },
          this)),
      grid(MakeGrid("grdAuditTrail", table)), limited(Named<QCheckBox>("chkPeriod", "&Only from")),
      firstDay(MakeDayBox("txtFirstDay")), lastDay(MakeDayBox("txtLastDay")), count(Named<QLabel>("lblEntries"))
{
    ShowCellsAsToolTips(*table);

    auto* period = new QHBoxLayout;
    period->addWidget(limited);
    period->addWidget(firstDay);
    period->addWidget(new QLabel("to"));
    period->addWidget(lastDay);
    period->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton("cmdPrint", "&Print…", "document-print", [this] { Print(); }));
    buttons->addWidget(MakeButton("cmdExport", "&Export…", "document-export", [this] { Export(); }));
    buttons->addStretch();
    buttons->addWidget(count);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addWidget(grid);
    layout->addLayout(buttons);

    connect(limited, &QCheckBox::toggled, this, &AuditTrailPage::Reselect);
    connect(&administration, &Administration::TrailGrew, this, [this] {
        if (isVisible())
            TakeNewEntries();
    });
}

QDateEdit* AuditTrailPage::MakeDayBox(const QString& name)
{
    const formats::CivilTime today = clock.Now().ToCivil();
    auto* box = Named<QDateEdit>(name, QDate(today.Year, today.Month, today.Day));
    box->setDisplayFormat("dd.MM.yyyy");
    box->setCalendarPopup(true);
    connect(box, &QDateEdit::dateChanged, this, &AuditTrailPage::Reselect);
    return box;
}

void AuditTrailPage::showEvent(QShowEvent*)
{
    Reselect();
}

void AuditTrailPage::Reselect()
{
    firstDay->setEnabled(limited->isChecked());
    lastDay->setEnabled(limited->isChecked());
    table->SetRowCount(0);
    shown.clear();
    examined = 0;
    TakeNewEntries();
    grid->scrollToBottom();
    FitColumns(*grid);
}

void AuditTrailPage::TakeNewEntries()
{
    const UsersFile& file = administration.File();
    const Date begin = StartOf(firstDay->date());
    const Date end = StartOf(lastDay->date().addDays(1));
    for (; examined < file.EntryCount(); ++examined) {
        const Date time = file.Entry(examined).Time;
        if (!limited->isChecked() || (time >= begin && time < end))
            shown.push_back(examined);
    }

    const bool following = grid->verticalScrollBar()->value() == grid->verticalScrollBar()->maximum();
    table->SetRowCount(static_cast<int>(shown.size()));
    if (following)
        grid->scrollToBottom();
    count->setText(QString("%1 of %2 entries").arg(shown.size()).arg(file.EntryCount()));
}

void AuditTrailPage::Print()
{
    printer.SelectPrinter(this, [this] {
        const Letterhead letterhead{clock.Now(), ToQString(config.PrintOptions.HeaderLogo), settings.Company};
        const Status status =
            PrintAuditTrail(administration.File(), shown, administration.CurrentUserName(), letterhead, printer);
        if (!status)
            errors.Report("Error while printing the audit trail", "ModAuditTrail - PrintAuditTrail", status.Error());
    });
}

void AuditTrailPage::Export()
{
    const FileRequest request{.For = FileRequest::Purpose::Save,
                              .Title = "Export Audit Trail",
                              .Filter = "Comma-separated values (*.csv)",
                              .Folder = folder.DataFolderOr({}),
                              .FileName = "AuditTrail.csv",
                              .DefaultExtension = "csv"};
    user.ChooseFile(request, this, [this](const QString& path) {
        if (const Status status = ExportAuditTrail(administration.File(), shown, settings.DefaultCsvSeparator, path);
            !status)
            errors.Report("Error while exporting the audit trail", "ModAuditTrail - ExportAuditTrail", status.Error());
    });
}

} // namespace dv::security
