#pragma once

#include "common/PageFurniture.h"
#include "common/Printer.h"
#include "security/UsersFile.h"

/// The audit trail on paper and as a table for other programs.
namespace dv::security {

/// Entries of the trail by their index, in the order in which they were made.
using AuditSelection = std::vector<int>;

inline const QStringList AuditColumns{"No", "Date", "Time", "User", "Event"};

/// What stands under one of `AuditColumns`.
QString AuditCell(const UsersFile& file, int index, int column);

/// Windows-1252 with CR LF: the headings, then a line for each entry.
Status ExportAuditTrail(const UsersFile& file, const AuditSelection& entries, const QString& separator,
                        const QString& path);

/// In the page frame; `printedBy` and the letterhead's time stand at the foot of every page.
Status PrintAuditTrail(const UsersFile& file, const AuditSelection& entries, const QString& printedBy,
                       const Letterhead& letterhead, Printer& printer);

} // namespace dv::security
