#pragma once

#include "manualcontrol/SolventMonitor.h"
#include "manualcontrol/SolventStock.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;

namespace dv::manualcontrol {

class ContainerPicture;
class SolventSettingsPage;

/// The bottles and the waste canister at their levels; "More Info" adds the figures and the settings.
class frmSolventSupply final : public QWidget {
public:
    frmSolventSupply(SolventStock& stock, SolventMonitor& monitor);

    /// It follows the monitor's ticks by itself.
    void RefreshSolventWindow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Figures {
        QLabel* Volume = nullptr;
        QLabel* Unit = nullptr;
        QLabel* Percent = nullptr;
    };

    struct Container {
        ContainerPicture* Picture = nullptr;
        QLabel* Name = nullptr;
        Figures Contents;
        /// By the loaded method; the waste has none.
        Figures Used;
    };

    QWidget* MakePictures();
    QWidget* MakeVolumeDisplay();
    void Expand(bool expanded);
    void ShowFigures(const Figures& figures, float millilitres, const QString& percent);
    void ShowContainer(const Container& container, const QString& name, float millilitres, int percent, bool alarmed);

    SolventStock& stock;
    Numbered<Container, SolventCount> bottles;
    Container waste;
    QTabWidget* tabs;
    SolventSettingsPage* settingsPage;
    QPushButton* moreInfo;
};

} // namespace dv::manualcontrol
