#pragma once

#include "reports/ReportPrinter.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>

namespace dv {
class ConfigurationStore;
class Operator;
} // namespace dv

namespace dv::reports {

/// Edits the configuration's `PrintOptions`, each change at once, and prints a run's report with them.
class frmPrintOptions : public QDialog {
public:
    frmPrintOptions(formats::PrintoutSettings& options, ConfigurationStore& store, Printer& printer,
                    ReportPrinter& reports, Operator& user);

    /// The dialog is not modal: "Print" prints what the two hold at that moment, so they must outlast it.
    void Open(const results::StoredRun& run, const results::ChromatogramView& view);

private:
    QWidget* BuildContent();
    QWidget* BuildOrientation();
    QWidget* BuildParameters();
    QWidget* BuildLogo();
    QLayout* BuildButtons();
    /// For a `ReportSection` or a `ReportOption`.
    QCheckBox* MakeSwitch(const QString& name, auto entry, const QString& caption);

    void ShowOptions();
    void ChooseLogo();
    void Print();

    formats::PrintoutSettings& options;
    ConfigurationStore& store;
    Printer& printer;
    ReportPrinter& reports;
    Operator& user;
    const results::StoredRun* shownRun = nullptr;
    const results::ChromatogramView* shownView = nullptr;
    /// Each makes a control show its option.
    std::vector<std::function<void()>> fillers;
};

} // namespace dv::reports
