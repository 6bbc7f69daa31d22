#pragma once

#include "editor/BarTools.h"
#include "editor/FileChooser.h"
#include "methodgraphics/PeakWindowTool.h"
#include "results/ResultReader.h"
#include "results/ui/ChartWidget.h"

#include <QTimer>

class QToolBar;

namespace dv::editor {

/// The edited method over its positions, with a stored run behind it for reference, and the tools that work on it.
class EditorGraphic : public QWidget {
    Q_OBJECT
public:
    EditorGraphic(EditorDocument& document, const FileChooser& chooser, Configuration& config, const Settings& settings,
                  Operator& user, ErrorLog& errors);

    void ReleaseTool() { SetTool(Tool::None); }

signals:
    void StatusChanged(const QString& text);
    /// Empty when the reference has been cleared.
    void ReferenceChanged(const QString& title);
    /// For the selected peak window.
    void PeakWindowMenuRequested();
    void PrintRequested(const dv::results::ChromatogramView& view, const dv::results::StoredRun& reference);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Tool { None, Zoom, SingleMoving, MultiMoving, PeakWindow };

    QToolBar* MakeTools();
    void FollowDocument();
    void FollowMouse();

    Result<results::Scaling> Scale();
    void Paint(const results::Canvas& canvas) const;
    void PaintBlink(const results::Canvas& canvas) const;
    void Refresh();

    void ClickTool(Tool clicked);
    void SetTool(Tool chosen);
    bool IsLocked(Tool tested) const;
    int BarAt(const results::ChartMouse& mouse) const;
    void StoreEditedWindow(int index);
    void LoadChromatogram();
    void SetReference(results::StoredRun run);

    EditorDocument& document;
    const FileChooser& chooser;
    Configuration& config;
    const Settings& settings;
    Operator& user;
    results::ResultReader reader;

    results::ChromatogramView view;
    results::StoredRun reference;
    /// The peak-window tool's own copy of the method's windows.
    std::vector<PeakWindow> windows;
    BarPointer pointer;
    SingleMoving singleMoving;
    MultiMoving multiMoving;
    methodgraphics::PeakWindowTool windowTool;
    Tool tool = Tool::None;
    /// The caption of the bar under the mouse. Until a drag begins it hides that of a peak window behind the bar.
    QString barText;
    std::map<Tool, QAction*> toolButtons;

    results::ChartWidget chart;
    QTimer invertTimer;
    bool blinkedOff = false;
};

} // namespace dv::editor
