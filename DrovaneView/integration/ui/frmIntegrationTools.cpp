#include "integration/ui/frmIntegrationTools.h"

#include "common/Text.h"
#include "common/ui/NumberEdit.h"
#include "common/ui/Widgets.h"

namespace dv::integration {

frmIntegrationTools::frmIntegrationTools(Reintegration& reintegration, QWidget* workspace)
    : QWidget(workspace, Qt::Tool | Qt::WindowStaysOnTopHint), reintegration(reintegration),
      automatic(new KeyedToolbar("ToolbarAutomaticIntegration")), manual(new KeyedToolbar("ToolbarManualIntegration")),
      lblPeakWindow(MakePlainLabel("lblPeakWindow")), txtMaxBaseline(Named<NumberEdit>("txtMaxBaseline", "0")),
      txtFilterFactor(Named<NumberEdit>("txtFilterFactor", "0")),
      txtSlopeSensitivity(Named<NumberEdit>("txtSlopeSensitivity", "0"))
{
    setObjectName("frmIntegrationTools");
    setWindowTitle("Integration Tools");
    setAttribute(Qt::WA_AlwaysShowToolTips);
    MakeAutomaticTools();
    MakeManualTools();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(MakeHeading("Automatic Integration"));
    layout->addWidget(automatic);
    layout->addLayout(MakeParameters());
    layout->addSpacing(layout->spacing());
    layout->addWidget(MakeHeading("Manual Integration"));
    layout->addWidget(manual);

    connect(&reintegration, &Reintegration::Changed, this, &frmIntegrationTools::UpdateMe);
    UpdateMe();
}

frmIntegrationTools::~frmIntegrationTools()
{
    // A box that loses the focus while the window goes would still report its text.
    for (NumberEdit* box : {txtMaxBaseline, txtFilterFactor, txtSlopeSensitivity})
        box->disconnect(this);
}

void frmIntegrationTools::Open()
{
    if (parentWidget() && !std::exchange(placed, true)) {
        const QRect workspace = parentWidget()->window()->geometry();
        const QSize own = sizeHint();
        move(workspace.right() - own.width() * 6 / 5, workspace.center().y() - own.height() / 2);
    }
    BringUp(*this);
}

void frmIntegrationTools::closeEvent(QCloseEvent*)
{
    StoreParameters();
    reintegration.DropTool();
}

void frmIntegrationTools::MakeAutomaticTools()
{
    AddMouseTool(*automatic, {"Create / Edit PeakWindow", "Create / Edit PeakWindow", "peak-window-edit"},
                 IntegrationTool::PeakWindows);
    AddAutomaticTool({"Delete PeakWindow", "Delete PeakWindow", "peak-window-delete"},
                     [this] { reintegration.DeleteSelected(this); });
    automatic->addSeparator();
    AddAutomaticTool({"PreviousPeakwindow", "Previous Peakwindow", "go-previous"},
                     [this] { reintegration.StepSelection(-1); });
    AddAutomaticTool({"NextPeakwindow", "Next Peakwindow", "go-next"}, [this] { reintegration.StepSelection(1); });
    automatic->addSeparator();
    AddAutomaticTool({"IntegrateSelected", "Integrate selected channel", "integrate-selected"},
                     [this] { reintegration.IntegrateSelected(); });
    AddAutomaticTool({"IntegrateAll", "Integrate all Channels", "integrate-all"},
                     [this] { reintegration.IntegrateAll(); });
    automatic->addSeparator();
    AddAutomaticTool({"OriginalIntegration", "Original Integration", "integrate-original"},
                     [this] { reintegration.OriginalIntegration(); });
}

void frmIntegrationTools::MakeManualTools()
{
    clearIntegration = manual->Add({"ClearIntegration", "Clear Integration", "integration-clear"}, [this] {
        StoreParameters();
        reintegration.ClearIntegration();
    });
    manual->addSeparator();
    manualBaseline = AddMouseTool(*manual, {"ManualBaseline", "Set Manual Baseline", "manual-baseline"},
                                  IntegrationTool::ManualBaseline);
    manualDrop = AddMouseTool(*manual, {"ManualDrop", "Set Manual Drop", "manual-drop"}, IntegrationTool::ManualDrop);
    connect(manualBaseline, &QAction::toggled, this,
            [this](bool on) { manualBaseline->setText(on ? "Apply Baseline" : "Set Baseline"); });
    connect(manualDrop, &QAction::toggled, this,
            [this](bool on) { manualDrop->setText(on ? "Apply Drop" : "Set Drop"); });
}

QLayout* frmIntegrationTools::MakeParameters()
{
    auto* grid = new QGridLayout;
    lblPeakWindow->setAlignment(Qt::AlignCenter);
    lblPeakWindow->setFrameShape(QFrame::StyledPanel);
    lblPeakWindow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblPeakWindow->setMinimumHeight(txtMaxBaseline->sizeHint().height());
    grid->addWidget(new QLabel("Window Name"), 0, 0);
    grid->addWidget(lblPeakWindow, 0, 1, 1, 2);

    const auto addRow = [&](NumberEdit* box, const QString& caption, const QString& unit) {
        const int row = grid->rowCount();
        box->setToolTip(caption);
        box->setAlignment(Qt::AlignCenter);
        connect(box, &QLineEdit::editingFinished, this, &frmIntegrationTools::StoreParameters);
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(unit), row, 2);
    };
    addRow(txtMaxBaseline, "Maximum Baseline Level", "[ mV ]");
    addRow(txtFilterFactor, "Filter Factor", "[ Slices ]");
    addRow(txtSlopeSensitivity, "Slope Sensitivity", "[ µV/sec ]");
    return grid;
}

/// A click on a toolbar leaves the focus in the box that was typed in.
void frmIntegrationTools::AddAutomaticTool(const KeyedToolbar::Button& button, std::function<void()> clicked)
{
    automatic->Add(button, [this, clicked = std::move(clicked)] {
        StoreParameters();
        clicked();
    });
}

QAction* frmIntegrationTools::AddMouseTool(KeyedToolbar& toolbar, const KeyedToolbar::Button& button,
                                           IntegrationTool tool)
{
    return toolbar.AddCheck(
        button, [this, tool] { return reintegration.Tool() == tool; },
        [this, tool](bool on) {
            StoreParameters();
            reintegration.SwitchTool(tool, on);
        });
}

void frmIntegrationTools::StoreParameters()
{
    if (!txtMaxBaseline->IsEdited() && !txtFilterFactor->IsEdited() && !txtSlopeSensitivity->IsEdited())
        return;
    reintegration.SetParameters(txtMaxBaseline->Value(), txtFilterFactor->Value(), txtSlopeSensitivity->Value());
    ShowParameters();
}

void frmIntegrationTools::ShowParameters()
{
    const formats::PeakWindow* window = reintegration.Windows().Selected();
    lblPeakWindow->setText(window ? Trim(ToQString(window->Name)) : "No Peakwindows");
    if (window) {
        txtMaxBaseline->SetValue(window->MaxBaseline);
        txtFilterFactor->SetValue(window->FilterFactor);
        txtSlopeSensitivity->SetValue(window->SlopeSensitivity);
    }
    for (NumberEdit* box : {txtMaxBaseline, txtFilterFactor, txtSlopeSensitivity}) {
        box->setEnabled(window != nullptr);
        if (!window)
            box->setText("-");
    }
}

void frmIntegrationTools::UpdateMe()
{
    ShowParameters();
    const IntegrationTool tool = reintegration.Tool();
    const bool idle = tool == IntegrationTool::Zoom;
    automatic->setEnabled(idle || tool == IntegrationTool::PeakWindows);
    clearIntegration->setEnabled(idle);
    manualBaseline->setEnabled(idle || tool == IntegrationTool::ManualBaseline);
    manualDrop->setEnabled(idle || tool == IntegrationTool::ManualDrop);
    automatic->ShowState();
    manual->ShowState();
}

} // namespace dv::integration
