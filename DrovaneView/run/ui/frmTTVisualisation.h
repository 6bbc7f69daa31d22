#pragma once

#include "method/Descriptions.h"
#include "results/RunSnapshot.h"
#include "run/LoadedRun.h"
#include "run/RunSignals.h"
#include "run/ui/ProgressPanel.h"

namespace dv::run {

/// The running table: the run's lines in words with the executed ones highlighted, and above them, while there is one,
/// the sequence with its current entry. It follows the run by itself and changes nothing.
class frmTTVisualisation : public QWidget {
public:
    frmTTVisualisation(const results::RunSnapshot& snapshot, const LoadedRun& loaded, const RunSignals& tell,
                       method::Descriptions descriptions);

    /// For changes that run control does not announce: a line moved in an analysis window, new device names.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowTimeTable();
    void ShowSequenceTable();
    void HighlightDoneTTRows(int lineNo);
    std::vector<TextTable::Column> LineColumns() const;
    QString LineCell(int row, int column) const;
    QString EntryCell(int row, int column) const;

    const results::RunSnapshot& snapshot;
    const LoadedRun& loaded;
    method::Descriptions descriptions;
    ProgressPanel* sequence;
    ProgressPanel* timeTable;
};

} // namespace dv::run
