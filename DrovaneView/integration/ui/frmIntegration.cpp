#include "integration/ui/frmIntegration.h"

#include "common/Text.h"
#include "common/ui/Look.h"
#include "common/ui/Widgets.h"
#include "integration/Reintegration.h"
#include "methodgraphics/Overlays.h"
#include "results/Curves.h"

namespace dv::integration {
namespace {

constexpr int NamePanelWidth = 280;
constexpr int LongestName = 50;
constexpr QColor SelectionTint{0xe8, 0x96, 0x2e, 80};

void HighlightWindow(const results::Canvas& canvas, const formats::PeakWindow& window)
{
    canvas.Fill(canvas.Scale().Band(window.StartPosition, window.EndPosition), SelectionTint);
    canvas.VerticalLine(window.StartPosition, canvas.Ink(0.7));
    canvas.VerticalLine(window.EndPosition, canvas.Ink(0.7));
}

void DrawIntegration(const results::Canvas& canvas, const Reintegration& reintegration, const Configuration& config)
{
    methodgraphics::DrawPeakWindows(canvas, reintegration.Run().ReintegrationWindows, config);
    if (const formats::PeakWindow* selected = reintegration.Windows().Selected())
        HighlightWindow(canvas, *selected);
    results::PlotChromatogram(canvas, reintegration.Run(), config);
}

} // namespace

frmIntegration::frmIntegration(Reintegration& reintegration, Configuration& config, Operator& user, ErrorLog& errors)
    : StoredChartWindow(
          "Integration", results::ViewMode::Integration, reintegration.IntegrationView, config, user, errors,
          {.Paint = [&](const results::Canvas& canvas) { DrawIntegration(canvas, reintegration, config); }}),
      reintegration(reintegration), namePanel(Named<QFrame>("PWinNamePanel")),
      txtPWinName(Named<QLineEdit>("txtPWinName")), windowMenu(Named<QMenu>("MPopUpPeakWindow", this))
{
    MakeNamePanel();
    MakeWindowMenu();
    connect(&reintegration, &Reintegration::Changed, this, &frmIntegration::RefreshIntegration);
    connect(&reintegration, &Reintegration::NameRequested, this, &frmIntegration::AskForName);
    connect(&reintegration, &Reintegration::WindowHovered, this, &frmIntegration::SetStatus);
    connect(&reintegration, &Reintegration::WindowMenuRequested, this, [this] { windowMenu->popup(QCursor::pos()); });
}

void frmIntegration::MakeNamePanel()
{
    const auto confirm = [this] { reintegration.ConfirmName(txtPWinName->text()); };
    txtPWinName->setMaxLength(LongestName);
    connect(txtPWinName, &QLineEdit::returnPressed, this, confirm);

    auto* grid = new QGridLayout(namePanel);
    grid->addWidget(new QLabel("Create New Peakwindow :"), 0, 0, 1, 2);
    grid->addWidget(txtPWinName, 1, 0, 1, 2);
    grid->addWidget(MakeButton("cmdPeakNameOK", "OK", "dialog-ok-apply", confirm), 2, 0);
    grid->addWidget(MakeButton("cmdPeakNameCancel", "Cancel", "dialog-cancel", [this] { reintegration.CancelName(); }),
                    2, 1);

    namePanel->setFrameShape(QFrame::StyledPanel);
    namePanel->setAutoFillBackground(true);
    namePanel->setAttribute(Qt::WA_NoMousePropagation);
    namePanel->setCursor(Qt::ArrowCursor);
    namePanel->setMinimumWidth(NamePanelWidth);
    (new QGridLayout(chart))->addWidget(namePanel, 0, 0, Qt::AlignCenter);
    namePanel->hide();
}

void frmIntegration::MakeWindowMenu()
{
    windowMenu->addAction(Icon("edit-rename"), "&Rename", &reintegration, &Reintegration::RenameSelected)
        ->setObjectName("MRenamePWin");
    windowMenu->addAction(Icon("edit-delete"), "&Delete", &reintegration, &Reintegration::RemoveSelected)
        ->setObjectName("MDeletePWin");
}

void frmIntegration::RefreshIntegration()
{
    chart->SetTool(reintegration.MouseTool());
    if (!reintegration.Windows().BeingNamed())
        namePanel->hide();
    ShowFileStatus(reintegration.Run());
    Refresh();
}

void frmIntegration::AskForName()
{
    txtPWinName->setText(ToQString(reintegration.Windows().BeingNamed()->Name));
    namePanel->show();
    SelectAllText(*txtPWinName);
}

} // namespace dv::integration
