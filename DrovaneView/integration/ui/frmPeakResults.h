#pragma once

#include "results/StoredRun.h"

#include <QWidget>

class QLabel;
class QStatusBar;
class QTableView;

namespace dv {
class TextTable;
}

namespace dv::integration {

/// The integrated peaks of the reconstruction or the integration window's file. Track it as `WindowSlot::PeakResults`:
/// that moves it by key, and tells the toolbars when it closes.
class frmPeakResults : public QWidget {
public:
    enum class Source { Reconstruction, Integration };
    enum class Showing { OnlyIfOpen, Always };

    explicit frmPeakResults(QWidget* parent = nullptr);

    /// Lists the peaks of the `shown` channels and fits the window's height to them. It keeps no reference.
    void ShowPeakResults(Showing showing, Source source, const results::StoredRun& run, formats::ChannelSet shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShareOutColumns();
    /// A row without a number is a note on its channel, across the columns from the name onwards.
    void SpanNotes(const std::vector<QStringList>& rows);
    void FitHeightToRows();

    TextTable* peaks;
    QTableView* grdPeakResults;
    QStatusBar* statusBar;
    QLabel* lblView;
    QLabel* lblPath;
};

} // namespace dv::integration
