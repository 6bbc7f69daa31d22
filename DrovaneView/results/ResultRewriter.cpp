#include "results/ResultRewriter.h"

#include "method/MethodFile.h"
#include "results/PeakWindows.h"
#include "results/ResultStorage.h"
#include "security/Protocol.h"

namespace dv::results {

bool ResultRewriter::SavePeakWindows(StoredRun& view)
{
    SortPeakWindows(view.ReintegrationWindows);
    const Status status = RewriteResultFile(view.Path, [&](formats::ResultFile& file) {
        file.ReintegrationWindows = view.ReintegrationWindows;
        return CheckSameRun(file, view.Header.StartTime);
    });
    if (!status)
        errors.Report("Error while saving PeakWindows", "ModResultFile - SavePeakWindows", status.Error());
    return static_cast<bool>(status);
}

void ResultRewriter::SaveReconstProtocol(const StoredRun& run, const QString& signature, QObject* context,
                                         ProtocolStored stored)
{
    const auto add = [this, path = run.Path, start = run.Header.StartTime, signature, stored = std::move(stored)] {
        AddSignature(path, start, signature, stored);
    };
    if (run.Version.IsNewerThanProgram())
        user.Confirm(method::NewerVersionQuestion(), context, add);
    else
        add();
}

void ResultRewriter::AddSignature(const QString& path, Date runStart, const QString& signature,
                                  const ProtocolStored& stored)
{
    std::optional<std::vector<formats::ProtocolLine>> signedProtocol;
    const Status status = RewriteResultFile(path, [&](formats::ResultFile& file) -> Status {
        if (const Status same = CheckSameRun(file, runStart); !same)
            return same;
        if (protocol.AddLoginMessage(file.Protocol, signature))
            signedProtocol = file.Protocol;
        return {};
    });
    if (!status)
        errors.Report("Error while saving reconstructed protocol !", "ModResultFile - SaveReconstProtocol",
                      status.Error());
    else if (signedProtocol)
        stored(*std::move(signedProtocol));
}

} // namespace dv::results
