#pragma once

#include "formats/Result.h"
#include "results/StoredRun.h"

#include <functional>

class QObject;

namespace dv {
class ErrorLog;
class Operator;
} // namespace dv

namespace dv::results {

/// Reads and checks a whole result file. It asks nothing and reports nothing, also for a file of a newer version.
Result<StoredRun> ReadStoredRun(const QString& path);

/// Loads result files for the views, and tells the operator what goes wrong.
class ResultReader {
public:
    ResultReader(Operator& user, ErrorLog& errors) : user(user), errors(errors) {}

    /// For a file that the operator has chosen. `opened` is called before this returns, or for a file of a newer
    /// version after the operator's Yes; never after No or a failure, which is reported. So whatever changes the view,
    /// its title and its recent files belongs in there. `context` is as for `Operator`.
    void OpenResultFile(const QString& path, QObject* context, std::function<void(StoredRun)> opened);

    /// Without the question, for a file that this program has just written or that was opened before. Nothing after a
    /// failure, which is reported.
    std::optional<StoredRun> Load(const QString& path);

private:
    Operator& user;
    ErrorLog& errors;
};

} // namespace dv::results
