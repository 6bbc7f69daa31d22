#pragma once

#include "common/Configuration.h"
#include "results/ChromatogramView.h"

#include <QWidget>

class QCheckBox;

namespace dv {
class NumberEdit;
class Operator;
} // namespace dv

namespace dv::acquisition {

class AnalysisChannels;

/// Fixes the axis limits of one picture, or lets it scale itself. It works on the kind of picture that opened it last,
/// and among the analysis windows on the active one.
class frmScaling : public QWidget {
    Q_OBJECT
public:
    frmScaling(AnalysisChannels& analysis, const results::ChromatogramView& reconstruction,
               const results::ChromatogramView& compare, Configuration& config, Operator& user, QWidget* workspace);

    /// For `Analysis`, `Reconstruction` or `Compare`.
    void Open(results::ViewMode picture);

signals:
    /// The reconstruction's or the compare window's picture is to be drawn anew.
    void Applied(dv::results::ViewMode picture);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool IsAnalysis() const { return mode == results::ViewMode::Analysis; }
    const results::ChromatogramView& View() const;
    /// An idle analysis window has no time axis to limit.
    bool HasTimeLimits() const { return !IsAnalysis() || View().Loaded; }
    bool& AutoSize();
    results::ChartRange LimitsToShow() const;
    void FormUpdate();
    void EnableBoxes();
    void Apply();
    bool Accept(const NumberEdit& lower, const NumberEdit& upper, NumberEdit& blamed);
    void StoreLimits();

    AnalysisChannels& analysis;
    const results::ChromatogramView& reconstruction;
    const results::ChromatogramView& compare;
    Configuration& config;
    Operator& user;
    results::ViewMode mode = results::ViewMode::Reconstruction;
    QCheckBox* chkAutoSize;
    NumberEdit* txtValueMax;
    NumberEdit* txtValueMin;
    NumberEdit* txtTimeStart;
    NumberEdit* txtTimeEnd;
};

} // namespace dv::acquisition
