#pragma once

#include "integration/ManualTools.h"
#include "integration/ReintegrationSet.h"
#include "integration/ResultIntegrator.h"
#include "methodgraphics/PeakWindowTool.h"

namespace dv::results {
class ResultReader;
class ResultRewriter;
} // namespace dv::results

namespace dv::security {
class Administration;
}

namespace dv::integration {

/// What the mouse does in the integration window.
enum class IntegrationTool { Zoom, PeakWindows, ManualBaseline, ManualDrop };

/// The stored run in the integration window, and all that the operator can do to it there. Whatever writes the file
/// needs the right "Reintegration"; when the writing fails, the peaks shown are still the file's.
class Reintegration : public QObject {
    Q_OBJECT
public:
    Reintegration(results::ResultReader& reader, results::ResultRewriter& rewriter, ResultIntegrator& integrator,
                  BoardLibrary& board, security::Administration& administration, Configuration& config, Operator& user,
                  ErrorLog& errors);

    results::ChromatogramView IntegrationView;
    /// Empty while no file is shown.
    const results::StoredRun& Run() const { return run; }

    /// Shows a file's first channel and calls `opened`. One that cannot be read, or that the operator declines,
    /// changes nothing. `context` is as for `Operator`.
    void Open(const QString& path, QObject* context, std::function<void()> opened = {});
    void Close();
    /// The one channel shown, or 0.
    int IntegrationChannel() const;
    void ShowChannel(int channel);

    // ---- The mouse

    IntegrationTool Tool() const { return tool; }
    /// Null for the zoom, which is the chart's own.
    results::ChartTool* MouseTool();
    /// A tool's button goes down or up. Up applies the baseline or the drop that was set.
    void SwitchTool(IntegrationTool which, bool on);
    /// Back to the zoom; nothing is applied.
    void DropTool();

    // ---- The reintegration windows. Their edits reach the file with the next name or integration.

    const ReintegrationSet& Windows() const { return windows; }
    /// To the window before (-1) or behind (1), or a beep.
    void StepSelection(int direction);
    /// Of the selected window. A filter factor that the file cannot hold beeps, and the old one stays.
    void SetParameters(float maxBaseline, float filterFactor, float slopeSensitivity);
    void RenameSelected();
    void ConfirmName(const QString& name);
    void CancelName();
    /// At once, and only in memory.
    void RemoveSelected();
    /// After a question, and in the file too. The peaks stay.
    void DeleteSelected(QObject* context);

    // ---- Integration

    void IntegrateSelected();
    void IntegrateAll();
    /// With the method's windows, which also replace the reintegration windows.
    void OriginalIntegration();
    void ClearIntegration();

signals:
    void Changed();
    /// The file holds other peaks or windows now.
    void FileChanged(const QString& path);
    /// A name is asked for `Windows().BeingNamed()`.
    void NameRequested();
    /// The right button on a window, which is the selected one now.
    void WindowMenuRequested();
    /// Describes the window under the mouse; empty for none.
    void WindowHovered(const QString& text);

private:
    bool MayChangeFile();
    void Take(results::StoredRun loaded);
    void Reload();
    void SetTool(IntegrationTool which);
    void Integrate(IntegrationMode mode, const results::StoredRun& edited, formats::ChannelSet channels);
    /// Stores an edited copy of the run with the shown channel's tables as they are in it.
    bool Store(IntegrationMode mode, const results::StoredRun& edited);
    void ApplyBaseline();
    void ApplyDrop();
    std::vector<ManualPeakRecord> Measure(float start, float end, std::span<const float> drops);

    results::ResultReader& reader;
    results::ResultRewriter& rewriter;
    ResultIntegrator& integrator;
    BoardLibrary& board;
    security::Administration& administration;
    Configuration& config;
    Operator& user;
    ErrorLog& errors;

    results::StoredRun run;
    ReintegrationSet windows{run.ReintegrationWindows};
    IntegrationTool tool = IntegrationTool::Zoom;
    methodgraphics::PeakWindowTool windowTool{run.ReintegrationWindows, user};
    ManualBaselineTool baselineTool{IntegrationView, run};
    ManualDropTool dropTool{IntegrationView, run};
};

} // namespace dv::integration
