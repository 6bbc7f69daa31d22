#pragma once

#include "formats/PrintoutSettings.h"

#include <QObject>

namespace dv::run {

/// All that run control tells the windows and the floors above it. Connect directly; a handler only reads the run.
class RunSignals : public QObject {
    Q_OBJECT
signals:
    /// The run has another method, or the same one read again. `ControlFileHistory` may have changed too.
    void MethodLoaded();
    /// Clock and line pointer are back at the beginning: after a load, before a start, at a restart and for the next
    /// entry of a sequence.
    void Reset();
    /// Also at every restart and for every entry of a sequence, and from an input without a reset before it.
    void Started();
    void Held();
    void Continued();
    /// After every Stop all, with or without a run; the result is saved by then.
    void Stopped();
    /// The lines 1 to `line` are done.
    void LineExecuted(int line);
    /// A hold has moved the pending lines; about once a second.
    void TimesShifted();
    /// `SequenceIndex` has grown, and that entry is loaded.
    void SequenceAdvanced();

    /// For the main window.
    void CaptionChanged(const QString& caption);
    /// The method leaves the flow to the operator: show the major pump's flow dialog.
    void FlowWanted();
    /// The result file is complete, and its method asks for the automatic report. Once for each result.
    void ReportDue(const QString& resultPath, const dv::formats::PrintoutSettings& printout);
    /// "START" or "STOP", for the external data system.
    void DataSystemCommand(const QString& command);
};

} // namespace dv::run
