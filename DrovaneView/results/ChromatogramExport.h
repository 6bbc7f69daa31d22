#pragma once

#include <QString>

class QObject;

namespace dv {
class BoardLibrary;
struct Configuration;
class ErrorLog;
class Operator;
class ProgramFolder;
} // namespace dv

namespace dv::results {

/// Writes a result file as delimited text, and reports a failure. With a blank `outPath` it goes beside the result
/// file, as ".csv".
void ExportResultFile(const QString& rfpPath, const QString& outPath, const QString& separator, ErrorLog& errors);

/// The reconstruction window's export.
class ChromatogramExport {
public:
    ChromatogramExport(Configuration& config, const ProgramFolder& folder, BoardLibrary& board, Operator& user,
                       ErrorLog& errors)
        : config(config), folder(folder), board(board), user(user), errors(errors)
    {}

    /// Asks for the format and the target: text with "," or ";", or slice files. `context` is as for `Operator`.
    void ExportChromatogram(const QString& rfpPath, QObject* context);

private:
    void ExportSlices(const QString& rfpPath, const QString& target);

    Configuration& config;
    const ProgramFolder& folder;
    BoardLibrary& board;
    Operator& user;
    ErrorLog& errors;
};

} // namespace dv::results
