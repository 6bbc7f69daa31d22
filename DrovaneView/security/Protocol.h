#pragma once

#include "common/RunState.h"
#include "formats/ResultRecords.h"
#include "security/Administration.h"

namespace dv::security {

using formats::ProtocolLine;

enum class ProtocolScope {
    /// The daily log; the audit trail if the text holds "Manual" or "manual"; and the run protocol while a run is
    /// active, its lines at time zero are executed or its checklist is confirmed.
    Everywhere,
    DailyLogOnly,
};

/// The daily log in "Logfiles", and the protocol of the present run that goes into its result file.
class Protocol {
public:
    Protocol(const ProgramFolder& folder, const Clock& clock, const RunState& runState, Administration& administration,
             ErrorLog& errors);

    /// A failure is reported here, and the caller goes on.
    void AddToProtocol(const QString& text, ProtocolScope scope = ProtocolScope::Everywhere);

    /// At most 1050 lines of 100 characters; later ones are only in the daily log.
    const std::vector<ProtocolLine>& RunProtocol() const { return runProtocol; }
    void ClearRunProtocol() { runProtocol.clear(); }

    /// Adds a signature (`LoginOutcome::Signature`), stamped with the present time, to the protocol of a stored run.
    /// When that is full it tells the signer and returns false.
    [[nodiscard]] bool AddLoginMessage(std::vector<ProtocolLine>& storedProtocol, const QString& text);

private:
    void WriteDailyLog(Date now, const QString& text);

    const ProgramFolder& folder;
    const Clock& clock;
    const RunState& runState;
    Administration& administration;
    ErrorLog& errors;
    std::vector<ProtocolLine> runProtocol;
};

} // namespace dv::security
