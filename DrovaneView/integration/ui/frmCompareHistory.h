#pragma once

#include <QColor>
#include <QMainWindow>

class QTableView;

namespace dv {
struct Configuration;
class Operator;
class TextTable;
} // namespace dv

namespace dv::integration {

class Comparison;

/// The compared files, each with the colour of its place in the list; a double click chooses another. Track it as
/// `WindowSlot::CompareHistory`.
class frmCompareHistory : public QMainWindow {
    Q_OBJECT
public:
    frmCompareHistory(const Comparison& comparison, Configuration& config, Operator& user);

signals:
    void DisplayColourChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeMenu();
    void ShowDisplayColours();
    void HistoryUpdate();
    /// Rows count from 0.
    QColor& ColourOf(int row, bool printer) const;
    void ChooseColour(int row);

    const Comparison& comparison;
    Configuration& config;
    Operator& user;
    TextTable* rows;
    QTableView* grdCompare;
    QAction* displayColours = nullptr;
    QAction* printerColours = nullptr;
    QColor lastChosen = Qt::black;
};

} // namespace dv::integration
