#include "setup/ui/AnnotationPage.h"

#include "common/Text.h"
#include "setup/SetupLists.h"

#include <QTabWidget>

namespace dv::setup {
namespace {

using Trigger = AnnotationEntry::Trigger;

TriggerLists::Fields FieldsOf(AnnotationEntry& entry)
{
    return {entry.Valve,       entry.ValvePosition, entry.Output,  entry.Input,
            entry.OutputState, entry.InputState,    entry.AuxState};
}

} // namespace

AnnotationPage::Row::Row(AnnotationEntry& entry, const QString& name, int number, Trigger firstKind)
    : Entry(entry), Name(name), FirstKind(firstKind),
      Enabled(Named<QCheckBox>(Indexed("chkAnnotation", number), name + " Text")),
      Text(MakeTextBox(Indexed("txtAnnotation", number), NameLength)),
      ElapsedTime(Named<QCheckBox>(Indexed("chkAnnotationElt", number), "+ ( Elapsed Time )"))
{}

QList<QAbstractButton*> AnnotationPage::Row::AddKinds(const QStringList& captions)
{
    int kind = static_cast<int>(FirstKind);
    for (const QString& caption : captions)
        AddOption(Kinds, "opt" + Name + "Device", kind++, caption);
    return Kinds.buttons();
}

AnnotationPage::AnnotationPage(Configuration& config)
    : config(config), waste(config.Annotations.Waste, "Waste", 1, Trigger::Valve),
      fraction(config.Annotations.Fraction, "Fraction", 2, Trigger::Valve),
      step(config.Annotations.Step, "Step", 3, Trigger::Collector),
      wasteLists(config, waste.Name, FieldsOf(waste.Entry), TriggerLists::NewValve::FirstPosition),
      fractionLists(config, fraction.Name, FieldsOf(fraction.Entry), TriggerLists::NewValve::StoredPosition),
      stepValve(new ChoiceBox("cboStepValve")), stepOutput(new ChoiceBox("cboStepEvOut")),
      stepInput(new ChoiceBox("cboStepEvIn"))
{
    SetContent(*this, MakeColumn({MakeTexts(), MakeDevices()}));
}

QWidget* AnnotationPage::MakeTexts()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const Row* row : {&waste, &fraction, &step}) {
        grid->addWidget(row->Enabled, line, 0);
        grid->addWidget(row->Text, line, 1);
        if (row != &waste)
            grid->addWidget(new QLabel("+ Actual Position"), line, 2);
        grid->addWidget(row->ElapsedTime, line++, 3);
    }
    return MakeCard("Texts", grid);
}

QWidget* AnnotationPage::MakeDevices()
{
    auto* tabs = Named<QTabWidget>("tabAnnotation");
    tabs->setDocumentMode(true);
    const auto addTab = [tabs](const Row& row, QLayout* lists) {
        auto* container = Named<QWidget>(Indexed("AnnoTabContainer", tabs->count() + 1));
        container->setLayout(lists);
        tabs->addTab(container, row.Name + " Annotation Device");
    };
    const QStringList kinds{"Serial Controlled Valve", "I/O Control Output", "I/O Control Input", "Auxiliary Output"};
    addTab(waste, wasteLists.LayOut(waste.AddKinds(kinds)));
    addTab(fraction, fractionLists.LayOut(fraction.AddKinds(kinds)));

    QGridLayout* stepLists =
        MakeDeviceGrid(step.AddKinds({"Serial Controlled Collector Step", "Serial Controlled Valve Position Change",
                                      "I/O Control Output Pulse", "I/O Control Input Pulse"}));
    int line = 0;
    for (ChoiceBox* list : {stepValve, stepOutput, stepInput})
        stepLists->addWidget(list, ++line, 1);
    addTab(step, stepLists);
    return MakeCard("Devices", MakeColumn({tabs}));
}

void AnnotationPage::Fill()
{
    RefreshLists();
    for (Row* row : {&waste, &fraction, &step}) {
        AnnotationEntry& entry = row->Entry;
        if (!row->Kinds.button(static_cast<int>(entry.Kind)))
            entry.Kind = row->FirstKind;
        row->Enabled->setChecked(entry.Enabled);
        row->Text->setText(entry.Text);
        row->ElapsedTime->setChecked(entry.Flag);
        row->Kinds.button(static_cast<int>(entry.Kind))->setChecked(true);
    }
    wasteLists.Fill();
    fractionLists.Fill();
    stepValve->Select(step.Entry.Valve);
    stepOutput->Select(step.Entry.Output);
    stepInput->Select(step.Entry.Input);
}

void AnnotationPage::CopyBack()
{
    for (Row* row : {&waste, &fraction, &step}) {
        row->Entry.Enabled = row->Enabled->isChecked();
        row->Entry.Text = Trim(row->Text->text());
        row->Entry.Flag = row->ElapsedTime->isChecked();
        row->Entry.Kind = static_cast<Trigger>(row->Kinds.checkedId());
    }
    wasteLists.CopyBack();
    fractionLists.CopyBack();
    step.Entry.Valve = stepValve->Value();
    step.Entry.Output = stepOutput->Value();
    step.Entry.Input = stepInput->Value();
}

void AnnotationPage::RefreshLists()
{
    wasteLists.Refresh();
    fractionLists.Refresh();
    stepValve->SetValveEntries(config);
    stepOutput->SetEntries(OutputEntries(config));
    stepInput->SetEntries(InputEntries(config));
}

} // namespace dv::setup
