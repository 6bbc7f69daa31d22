#pragma once

#include "formats/ResultFile.h"

#include <QString>

/// A result file as delimited text, in Windows-1252 with CR LF.
namespace dv::results {

/// The seven lines above the data.
std::string ExportHeading(const formats::ResultFile& file, const QString& fileName, const QString& separator);

/// A row for every step of the fastest channel: the time, in volume programming the volume, the raw samples and the
/// major pump's composition. Numbers have the user's decimal sign, unless that is the separator. Fails without a
/// channel.
Result<std::string> ExportRows(const formats::ResultFile& file, const QString& separator);

} // namespace dv::results
