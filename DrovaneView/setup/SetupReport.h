#pragma once

#include "common/Configuration.h"
#include "common/ErrorLog.h"
#include "common/Printer.h"
#include "common/Text.h"

namespace dv::setup {

/// Prints the configuration report on the printer chosen last, and reports a failure.
void PrintSetup(const Configuration& config, const Settings& settings, Date today, Printer& printer, ErrorLog& errors);

} // namespace dv::setup
