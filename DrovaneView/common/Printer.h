#pragma once

#include "common/Page.h"

#include <QObject>

#include <functional>

namespace dv {

struct PrintJob {
    QString Name;
    /// Paints every page. A failure discards the whole job.
    std::function<Status(Page&)> Paint;
    /// Of the first page.
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
};

class Printer {
public:
    virtual ~Printer() = default;

    /// Lets the user choose the printer; `chosen` is not called when there is none or the dialog is cancelled.
    /// `context` is as for Operator.
    virtual void SelectPrinter(QObject* context, std::function<void()> chosen) = 0;
    /// On the printer chosen last, or the default one. The caller reports a failure.
    virtual Status Print(const PrintJob& job) = 0;
};

/// Turns every job into an A4 PDF that is named after the job and never replaces an older one.
class PdfPrinter final : public Printer {
public:
    explicit PdfPrinter(QString folder) : folder(std::move(folder)) {}

    void SelectPrinter(QObject*, std::function<void()> chosen) override { chosen(); }
    Status Print(const PrintJob& job) override;

private:
    /// Without extension, and fit for a file name.
    static QString FileStem(const QString& jobName);

    QString folder;
};

} // namespace dv
