#pragma once

#include "results/StoredRun.h"

#include <functional>

class QObject;

namespace dv {
class ErrorLog;
class Operator;
} // namespace dv

namespace dv::security {
class Protocol;
}

namespace dv::results {

/// Changes one part of a stored result file and leaves the rest, its version and its layout as they are. A failure is
/// reported and changes nothing.
class ResultRewriter {
public:
    using ProtocolStored = std::function<void(std::vector<formats::ProtocolLine>)>;

    ResultRewriter(security::Protocol& protocol, Operator& user, ErrorLog& errors)
        : protocol(protocol), user(user), errors(errors)
    {}

    /// Sorts the view's reintegration windows and stores them in its file. To keep a selection, call `SortPeakWindows`
    /// with it first.
    bool SavePeakWindows(StoredRun& view);

    /// Adds a signature to the protocol in the run's file, after a question if that is of a newer version. `stored`
    /// gets the whole protocol once the line is on disk. `context` is as for `Operator`.
    void SaveReconstProtocol(const StoredRun& run, const QString& signature, QObject* context, ProtocolStored stored);

private:
    void AddSignature(const QString& path, formats::Date runStart, const QString& signature,
                      const ProtocolStored& stored);

    security::Protocol& protocol;
    Operator& user;
    ErrorLog& errors;
};

} // namespace dv::results
