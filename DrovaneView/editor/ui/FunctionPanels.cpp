#include "editor/ui/FunctionPanels.h"

#include "editor/EntryRules.h"
#include "editor/ui/DevicePanels.h"
#include "editor/ui/RecordFields.h"

namespace dv::editor {
namespace {

using Function = method::TimeTableFunction;
using SolventBoxes = std::array<QLineEdit*, SolventCount>;

constexpr int InformationLength = 50;

void AddValue(ParameterPanel& panel, const QString& name, const QString& heading)
{
    panel.AddNumber(name, heading, panel.Draft.Value, DraftField::Value);
}

/// `accepted` holds the texts that the boxes had before one was edited.
void ApplyCompositionRule(const SolventBoxes& boxes, int edited, std::array<QString, SolventCount>& accepted,
                          Operator& user)
{
    QLineEdit& box = *boxes[edited];
    if (!box.isModified())
        return;
    box.setModified(false);

    Shares typed;
    std::ranges::transform(boxes, typed.begin(), [](QLineEdit* share) { return ParseNumber(share->text()); });
    if (typed[edited] < 0 || typed[edited] > 100)
        return Refuse(user, &box);
    const std::optional<Shares> completed = CompleteComposition(typed, edited);
    if (!completed) {
        box.setText(accepted[edited]);
        return user.Beep();
    }
    for (int solvent = 0; solvent < SolventCount; ++solvent) {
        accepted[solvent] = FormatInvariant((*completed)[solvent], "#0.0");
        boxes[solvent]->setText(accepted[solvent]);
        // The box that has just been tabbed into keeps its text selected.
        if (solvent != edited && boxes[solvent]->hasFocus())
            boxes[solvent]->selectAll();
    }
}

/// A file of the header, of which only the title is shown.
QLabel* MakeFileDisplay(EditorDocument& document, const QString& name, formats::FixedText<256> TimeTableHeader::*title)
{
    QLabel* display = MakeDisplay(name);
    display->setMinimumWidth(display->fontMetrics().averageCharWidth() * 40);
    const auto show = [&document, display, title] { display->setText(ToQString(document.Header().*title)); };
    KeepFilled(document, display, show);
    QObject::connect(&document, &EditorDocument::HeaderChanged, display, show);
    return display;
}

} // namespace

FunctionPanels::FunctionPanels(EditorDocument& document, const EditorLists& lists, const FileChooser& chooser,
                               const ProgramFolder& folder, Operator& user, const QLineEdit& position)
    : document(document), lists(lists), chooser(chooser), folder(folder), user(user), position(position)
{
    BuildComposition(PanelFor({Function::CompositionMajorPump, Function::CompositionMinorPump}));
    AddValue(PanelFor({Function::FlowrateMajorPump, Function::FlowrateMinorPump}), "EdValue", "Flowrate [ml/min]");
    BuildStartChromatogram(PanelFor({Function::StartChromatogram}));
    BuildStopChromatogram(PanelFor({Function::StopChromatogram}));
    BuildSound(PanelFor({Function::AcousticSignal}));
    BuildAnalogOutput(PanelFor({Function::AnalogOutput}), lists);
    BuildRestart(PanelFor({Function::RestartTimeControlFile}));
    BuildDigitalOutput(PanelFor({Function::DigitalOutput}), lists);
    BuildWaitForInput(PanelFor({Function::WaitForInputSignal}), lists);
    BuildNextFile(PanelFor({Function::LoadNewFile}));
    BuildDispenser(PanelFor({Function::Dispenser}), lists);
    BuildTemperature(PanelFor({Function::Temperature}), lists);
    BuildVirtualSwitch(PanelFor({Function::VirtualSwitch}), lists);
    BuildValve(PanelFor({Function::ValvePosition}), lists);
    AddValue(PanelFor({Function::UvWavelength}), "EdWavelength", "Wavelength [nm]");
    AddValue(PanelFor({Function::UvRange}), "EdRange", "Range");
    PanelFor({Function::LogData}).AddSources(MakeList("cboLogData", lists.LogItems(), 26), "Data", method::LogItems);
    BuildCollector(PanelFor({Function::Collector}));
    PanelFor({Function::StopAll, Function::UvWavelength2, Function::UvAutozero});

    ParameterPanel& information = PanelFor({Function::DisplayInformation});
    QLineEdit* text = information.AddText(Named<QLineEdit>("EdInformationString"), "Information Text",
                                          information.Draft.Value, DraftField::Value);
    text->setMaxLength(InformationLength);
    text->setMinimumWidth(fontMetrics().averageCharWidth() * (InformationLength + 8));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

ParameterPanel& FunctionPanels::PanelFor(std::initializer_list<Function> functions)
{
    auto* panel = new ParameterPanel;
    addWidget(panel);
    for (const Function function : functions)
        panels[function] = panel;
    return *panel;
}

void FunctionPanels::Choose(Function function)
{
    setCurrentWidget(panels.at(function));
}

void FunctionPanels::BuildComposition(ParameterPanel& panel)
{
    SolventBoxes boxes;
    for (int solvent = 0; solvent < SolventCount; ++solvent) {
        panel.Draft.Solvents[solvent] = "0.0";
        boxes[solvent] = panel.AddNumber(Indexed("EdSolv", solvent + 1), QChar('A' + solvent) + QString(" [%]"),
                                         panel.Draft.Solvents[solvent], DraftField::Solvents);
    }
    for (int solvent = 0; solvent < SolventCount; ++solvent) {
        const auto apply = [this, &panel, boxes, solvent] {
            ApplyCompositionRule(boxes, solvent, panel.Draft.Solvents, user);
        };
        connect(boxes[solvent], &QLineEdit::editingFinished, this, apply);
        connect(&document, &EditorDocument::FieldsWanted, this, apply);
    }
}

QButtonGroup* FunctionPanels::AddChannels(ParameterPanel& panel, const QString& name)
{
    auto* boxes = new QButtonGroup(&panel);
    boxes->setExclusive(false);
    const QStringList names = lists.Channels();
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        auto* box = Named<QCheckBox>(Indexed(name, channel));
        box->setToolTip(names[channel - 1] + " ");
        box->setAccessibleName(names[channel - 1]);
        boxes->addButton(box, channel);
        method::ChannelSet& channels = panel.Draft.Channels;
        panel.Add(QString::number(channel), box, DraftField::Channels,
                  {[box, channel, &channels] { box->setChecked(channels.Contains(channel)); },
                   [box, channel, &channels] { channels.Set(channel, box->isChecked()); }});
        panel.HeadingOf(box).setAlignment(Qt::AlignCenter);
        panel.HeadingOf(box).setMinimumWidth(fontMetrics().horizontalAdvance("18"));
    }
    panel.AddGap();
    return boxes;
}

void FunctionPanels::BuildStartChromatogram(ParameterPanel& panel)
{
    QButtonGroup* boxes = AddChannels(panel, "StartDataChannel");
    connect(boxes, &QButtonGroup::idClicked, this,
            [this, boxes](int channel) { RefuseSecondStart(*boxes->button(channel), channel); });
    panel.Draft.Value = "500";
    AddValue(panel, "EdSliceWidth", "SliceWidth[ms]");
}

void FunctionPanels::RefuseSecondStart(QAbstractButton& box, int channel)
{
    const int line = method::CheckStartDataChannel(document.Current(), channel, position.text());
    if (!box.isChecked() || line == NoLine)
        return;
    box.setChecked(false);
    user.Notify({"Channel " + QString::number(channel) + " already started in this Time Table at " +
                     FormatInvariant(document.Lines()[line].Position) + " min. Channels can not be started twice!",
                 Severity::Warning, ExeName() + "Error"});
}

void FunctionPanels::BuildStopChromatogram(ParameterPanel& panel)
{
    QButtonGroup* boxes = AddChannels(panel, "StopDataChannel");
    auto* all = Named<QCheckBox>(Indexed("StopDataChannel", MaxChannels + 1));
    all->setToolTip("All channels");
    bool& allChannels = panel.Draft.AllChannels;
    panel.Add("all selected", all, DraftField::None,
              {[all, &allChannels] { all->setChecked(allChannels); },
               [all, &allChannels] { allChannels = all->isChecked(); }});
    connect(all, &QCheckBox::toggled, this, [boxes](bool on) {
        for (QAbstractButton* box : boxes->buttons())
            box->setChecked(box->isChecked() && !on);
    });
}

void FunctionPanels::BuildSound(ParameterPanel& panel)
{
    QPushButton* select = MakeBrowseButton("BSelectWave", "Load Wavefile", [this] {
        chooser.ChooseSound(this, [this](const QString& path) {
            document.EditHeader([&path](TimeTableHeader& header) {
                header.SoundFilePath = path.toStdString();
                header.SoundFileTitle = FileNameOf(path).toStdString();
            });
        });
    });
    QPushButton* play = MakeButton("BPlayWave", "Play", "media-playback-start", [this] {
        const QString path = ToQString(document.Header().SoundFilePath);
        path.isEmpty() ? user.Beep() : user.PlaySound(folder.File(path));
    });
    panel.Add("Wavefile", MakeFileDisplay(document, "EdWaveFile", &TimeTableHeader::SoundFileTitle), DraftField::None);
    panel.Add({}, select, DraftField::File);
    panel.Add({}, play, DraftField::None);
}

void FunctionPanels::BuildNextFile(ParameterPanel& panel)
{
    QPushButton* select = MakeBrowseButton("BSelectNewFile", LoadMethodTitle, [this] {
        chooser.ChooseControlFile(this, [this](const QString& path) {
            document.EditHeader([&path](TimeTableHeader& header) {
                header.NextFilePath = path.toStdString();
                header.NextFileTitle = FileNameOf(path).toStdString();
            });
        });
    });
    panel.Add("New Time Control File", MakeFileDisplay(document, "EdNewFile", &TimeTableHeader::NextFileTitle),
              DraftField::None);
    panel.Add({}, select, DraftField::File);
}

} // namespace dv::editor
