#pragma once

#include "common/ui/NumberEdit.h"
#include "manualcontrol/SolventStock.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace dv::manualcontrol {

/// The tab "Volume Settings". What is typed takes effect with "Save".
class SolventSettingsPage : public QWidget {
public:
    /// `changed` is called after each button.
    SolventSettingsPage(SolventStock& stock, std::function<void()> changed);

    /// Shows what is stored, in place of anything typed.
    void Fill();
    /// Lets the contents follow the stock, except where the operator is at work.
    void FollowStock();

private:
    struct Row {
        QLineEdit* Name = nullptr;
        NumberEdit* Total = nullptr;
        NumberEdit* Current = nullptr;
    };

    QLayout* MakeVolumes();
    QLayout* MakeLevels();
    QLayout* MakeButtons();
    void FillVolumes();
    void ShowVolume(NumberEdit& box, float millilitres);
    /// In ml; `stored` unless something was typed.
    float VolumeIn(const NumberEdit& box, float stored) const;
    void Save();
    void Refill();

    SolventStock& stock;
    std::function<void()> changed;
    Numbered<Row, SolventCount> bottles;
    Row waste;
    QLabel* totalHead;
    QLabel* currentHead;
    QCheckBox* warns;
    QCheckBox* stops;
    QSpinBox* warningLevel;
    QSpinBox* stopLevel;
    QComboBox* stopMode;
    QPushButton* unit = nullptr;
};

} // namespace dv::manualcontrol
