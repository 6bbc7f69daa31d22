#pragma once

#include "setup/ui/SetupPage.h"
#include "setup/ui/TriggerLists.h"

namespace dv::setup {

/// The waste, fraction and step texts that mark a chromatogram, and the device events that write them.
class AnnotationPage : public SetupPage {
public:
    explicit AnnotationPage(Configuration& config);

    void Fill() override;
    void CopyBack() override;
    void RefreshLists() override;

private:
    struct Row {
        Row(AnnotationEntry& entry, const QString& name, int number, AnnotationEntry::Trigger firstKind);

        AnnotationEntry& Entry;
        QString Name;
        AnnotationEntry::Trigger FirstKind;
        QCheckBox* Enabled;
        QLineEdit* Text;
        QCheckBox* ElapsedTime;
        /// By the values of `Kind`.
        QButtonGroup Kinds;

        QList<QAbstractButton*> AddKinds(const QStringList& captions);
    };

    QWidget* MakeTexts();
    QWidget* MakeDevices();

    const Configuration& config;
    Row waste, fraction, step;
    TriggerLists wasteLists, fractionLists;
    ChoiceBox *stepValve, *stepOutput, *stepInput;
};

} // namespace dv::setup
