#pragma once

#include "common/Printer.h"

#include <memory>

class QPrinter;

namespace dv {

class DialogOperator;

/// The printers that the desktop knows.
class SystemPrinter final : public Printer {
public:
    explicit SystemPrinter(DialogOperator& user);
    ~SystemPrinter() override;

    void SelectPrinter(QObject* context, std::function<void()> chosen) override;
    Status Print(const PrintJob& job) override;

private:
    QPrinter& Device();

    DialogOperator& user;
    /// Made at its first use: looking for printers can take seconds.
    std::unique_ptr<QPrinter> device;
};

} // namespace dv
