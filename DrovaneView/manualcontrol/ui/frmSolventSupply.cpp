#include "manualcontrol/ui/frmSolventSupply.h"

#include "common/Text.h"
#include "common/ui/Look.h"
#include "manualcontrol/ui/ContainerPicture.h"
#include "manualcontrol/ui/Controls.h"
#include "manualcontrol/ui/SolventSettingsPage.h"

namespace dv::manualcontrol {
namespace {

/// The canister comes after the bottles.
constexpr int WasteIndex = SolventCount + 1;

} // namespace

frmSolventSupply::frmSolventSupply(SolventStock& stock, SolventMonitor& monitor)
    : stock(stock), tabs(Named<QTabWidget>("SolventTab")),
      settingsPage(Named<SolventSettingsPage>(Indexed("TabContainer", 1), stock, [this] { RefreshSolventWindow(); })),
      moreInfo(MakeButton("cmdMoreInfo", {}, {}, [this] { Expand(tabs->isHidden()); }))
{
    setObjectName("frmSolventSupply");
    setWindowTitle("Solvent Supply");
    setWindowIcon(Icon("window-solvent-supply"));
    tabs->addTab(MakeVolumeDisplay(), "Volume Display");
    tabs->addTab(settingsPage, "Volume Settings");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton("cmdClose", "Close", "dialog-close", [this] { close(); }));
    buttons->addStretch();
    buttons->addWidget(moreInfo);
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(MakePictures(), 0, 0);
    grid->addLayout(buttons, 1, 0);
    grid->addWidget(tabs, 0, 1, 2, 1);
    Expand(false);
    connect(&monitor, &SolventMonitor::Ticked, this, &frmSolventSupply::RefreshSolventWindow);
}

QWidget* frmSolventSupply::MakePictures()
{
    using enum ContainerPicture::Shape;
    auto* shelf = Named<QWidget>("SolventPicture");
    auto* row = new QHBoxLayout(shelf);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(2);
    for (int solvent = 1; solvent <= SolventCount; ++solvent)
        row->addWidget(bottles[solvent].Picture = Named<ContainerPicture>(Indexed("imgToolTip", solvent), Bottle));
    row->addSpacing(10);
    row->addWidget(waste.Picture = Named<ContainerPicture>(Indexed("imgToolTip", WasteIndex), Canister));
    return shelf;
}

QWidget* frmSolventSupply::MakeVolumeDisplay()
{
    auto* page = Named<QWidget>(Indexed("TabContainer", 0));
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(3, 48);
    int line = 0;
    const auto addLine = [&](QLabel* caption, const QString& volumeName, const QString& percentName) {
        const Figures figures{Named<QLabel>(volumeName), Named<QLabel>(Indexed("LSolvUnit", line)),
                              Named<QLabel>(percentName)};
        grid->addWidget(caption, line, 0);
        grid->addWidget(figures.Volume, line, 1, Qt::AlignRight);
        grid->addWidget(figures.Unit, line, 2);
        grid->addWidget(figures.Percent, line, 3, Qt::AlignRight);
        grid->addWidget(new QLabel("%"), line++, 4);
        return figures;
    };
    const auto makeName = [](int index) {
        QLabel* name = MakeHeading({});
        name->setObjectName(Indexed("lblSolvName", index));
        name->setTextFormat(Qt::PlainText);
        return name;
    };

    for (int solvent = 1; solvent <= SolventCount; ++solvent) {
        Container& bottle = bottles[solvent];
        bottle.Name = makeName(solvent);
        bottle.Contents = addLine(bottle.Name, Indexed("lblSolvVolume", solvent), Indexed("lblSolvPercent", solvent));
        auto* uses = new QLabel("Current Run uses");
        uses->setIndent(16);
        bottle.Used = addLine(uses, Indexed("lblUsedVolume", solvent), Indexed("lblUsedPercent", solvent));
    }
    waste.Name = makeName(WasteIndex);
    waste.Contents = addLine(waste.Name, "lblWasteVolume", "lblWastePercent");
    return page;
}

void frmSolventSupply::Expand(bool expanded)
{
    moreInfo->setText(expanded ? "Less Info <<" : "More Info >>");
    tabs->setCurrentIndex(0);
    tabs->setVisible(expanded);
}

void frmSolventSupply::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        Expand(false);
        settingsPage->Fill();
    }
    RefreshSolventWindow();
}

void frmSolventSupply::RefreshSolventWindow()
{
    if (!isVisible())
        return;
    const SolventSupplySettings& supply = stock.Supply();
    for (int solvent = 1; solvent <= SolventCount; ++solvent) {
        const QString name = Trim(supply.Names[solvent]);
        ShowContainer(bottles[solvent], name.isEmpty() ? "Solvent " + QString(QChar('A' + solvent - 1)) : name,
                      supply.Current[solvent], supply.Percent[solvent],
                      IsBottleLow(supply, solvent, supply.WarningLevel));
        const float use = supply.RunUse[solvent], total = supply.Total[solvent];
        ShowFigures(bottles[solvent].Used, use, FormatInvariant(total > 0 ? use / total * 100 : 0, "0"));
    }
    ShowContainer(waste, "Waste", supply.WasteCurrent, supply.WastePercent, IsWasteHigh(supply, supply.WarningLevel));
    settingsPage->FollowStock();
}

void frmSolventSupply::ShowFigures(const Figures& figures, float millilitres, const QString& percent)
{
    figures.Volume->setText(FormatInvariant(millilitres * stock.UnitFactor(), "0.0"));
    figures.Unit->setText(stock.ShowsLitres() ? "l" : "ml");
    figures.Percent->setText(percent);
}

void frmSolventSupply::ShowContainer(const Container& container, const QString& name, float millilitres, int percent,
                                     bool alarmed)
{
    container.Name->setText(' ' + name);
    ShowFigures(container.Contents, millilitres, QString::number(percent));
    container.Picture->setToolTip(container.Contents.Volume->text() + ' ' + container.Contents.Unit->text());
    container.Picture->Show({name, percent, alarmed});
}

} // namespace dv::manualcontrol
