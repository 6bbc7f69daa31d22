#pragma once

#include "common/Configuration.h"
#include "common/TextTable.h"
#include "security/Administration.h"
#include "security/AuditReport.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QTableView;

namespace dv::security {

/// The audit trail, whole or for some days. Printout and export hold what is shown.
class AuditTrailPage final : public QWidget {
public:
    AuditTrailPage(const Administration& administration, const Settings& settings, const Configuration& config,
                   const ProgramFolder& folder, const Clock& clock, Operator& user, Printer& printer, ErrorLog& errors);

private:
    void showEvent(QShowEvent* event) override;

    QDateEdit* MakeDayBox(const QString& name);
    void Reselect();
    void TakeNewEntries();
    void Print();
    void Export();

    const Administration& administration;
    const Settings& settings;
    const Configuration& config;
    const ProgramFolder& folder;
    const Clock& clock;
    Operator& user;
    Printer& printer;
    ErrorLog& errors;

    AuditSelection shown;
    /// How many entries of the trail `shown` has been chosen from.
    int examined = 0;
    TextTable* table;
    QTableView* grid;
    QCheckBox* limited;
    QDateEdit* firstDay;
    QDateEdit* lastDay;
    QLabel* count;
};

} // namespace dv::security
