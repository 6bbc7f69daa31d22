#include "common/ui/SystemPrinter.h"

#include "common/ui/DialogOperator.h"

#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>

namespace dv {
namespace {

constexpr auto NoPrinter = "No Printer is installed !";

} // namespace

SystemPrinter::SystemPrinter(DialogOperator& user) : user(user) {}

SystemPrinter::~SystemPrinter() = default;

void SystemPrinter::SelectPrinter(QObject* context, std::function<void()> chosen)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return user.Notify(ErrorMessage(NoPrinter));
    user.Present(new QPrintDialog(&Device(), DialogOperator::WindowOf(context)), context,
                 [chosen = std::move(chosen)](int result) {
                     if (result == QDialog::Accepted)
                         chosen();
                 });
}

Status SystemPrinter::Print(const PrintJob& job)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restorePointer = qScopeGuard(&QGuiApplication::restoreOverrideCursor);
    QPrinter& printer = Device();
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        return Failure{NoPrinter};
    printer.setDocName(job.Name);
    printer.setFullPage(true);
    Status status;
    {
        Page page(printer, job.Orientation);
        if (!page.IsActive())
            return Failure{"The printer does not take the job"};
        status = job.Paint(page);
        if (!status)
            printer.abort();
    }
    // A file chosen in the dialog was meant for this job; the next automatic report must not write over it.
    if (!printer.outputFileName().isEmpty())
        printer.setOutputFileName({});
    if (status && printer.printerState() == QPrinter::Error)
        return Failure{"The printer reports an error"};
    return status;
}

QPrinter& SystemPrinter::Device()
{
    if (!device)
        device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *device;
}

} // namespace dv
