#pragma once

#include "formats/Result.h"

#include <QString>

namespace dv::results {

/// The running number for the next result file, to be written "0000" between `prefix` and ".rfp": one more than the
/// highest in the folder, of result files and of the temporary files of runs, and never that of a file which exists. It
/// is 1 for a method that is not `numbered`. Fails when the folder cannot be listed.
Result<int> GetNextFileNumber(const QString& resultFolder, const QString& prefix, bool numbered = true);

} // namespace dv::results
