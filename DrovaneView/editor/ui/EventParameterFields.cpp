#include "editor/ui/EventParameterFields.h"

#include "common/ui/NumberEdit.h"

namespace dv::editor {
namespace {

using method::EventAction;
using enum method::RunOperation;

enum RestartKind { Loop, Counted };

std::optional<int> WholeIn(const QLineEdit& box, int lowest, int highest)
{
    const float typed = ParseNumber(box.text());
    const int whole = RoundToWhole(typed);
    return static_cast<float>(whole) == typed && InRange(whole, lowest, highest) ? std::optional(whole) : std::nullopt;
}

std::optional<float> OrPointAt(std::optional<float> parameter, QLineEdit* box)
{
    if (!parameter)
        PointAt(box);
    return parameter;
}

} // namespace

EventParameterFields::EventParameterFields(const FileChooser& chooser)
    : none(Named<QLabel>("lblNoParameter", "none")), firstCaption(new QLabel),
      first(Named<NumberEdit>("txtThresholdParameter(1)")), secondCaption(new QLabel("SliceWidth [ms]")),
      second(Named<NumberEdit>("txtThresholdParameter(2)")),
      restartKinds(MakeOptions("optRestart", {"Loop", "Restarts"}, *this)), restarts(Named<NumberEdit>("txtRestarts")),
      restartPanel(
          Holding(InRow({restartKinds->button(Loop), restartKinds->button(Counted), restarts}), "RestartPanel")),
      fileName(MakeDisplay("lblFileName"))
{
    selectFile = MakeBrowseButton("cmdSelectNewFile", LoadMethodTitle, [this, &chooser] {
        chooser.ChooseControlFile(this, [this](const QString& path) {
            chosenFile = path;
            fileName->setText(ExtractFileName(path));
        });
    });
    none->setEnabled(false);
    QBoxLayout* row = InRow({none, firstCaption, first, secondCaption, second, restartPanel, fileName, selectFile});
    row->setContentsMargins({});
    row->setStretchFactor(fileName, 1);
    row->addStretch();
    setLayout(row);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setMinimumHeight(selectFile->sizeHint().height());

    connect(restartKinds->button(Counted), &QAbstractButton::toggled, restarts, &QWidget::setEnabled);
    restarts->setEnabled(false);
    ChooseOption(*restartKinds, Loop);
    Offer({});
}

void EventParameterFields::Offer(const EventAction& action)
{
    const bool hasNumber = action.Is(Flowrate) || action.Is(StartChromatogram) || action.Is(StopChromatogram);
    none->setVisible(!hasNumber && !action.Is(Restart) && !action.Is(LoadNewFile));
    firstCaption->setText(action.Is(Flowrate) ? "Flowrate [ml/min]" : "Channel");
    firstCaption->setVisible(hasNumber);
    first->setVisible(hasNumber);
    secondCaption->setVisible(action.Is(StartChromatogram));
    second->setVisible(action.Is(StartChromatogram));
    restartPanel->setVisible(action.Is(Restart));
    fileName->setVisible(action.Is(LoadNewFile));
    selectFile->setVisible(action.Is(LoadNewFile));

    first->clear();
    second->clear();
    fileName->clear();
    chosenFile.clear();
}

void EventParameterFields::Show(const EventAction& action, const QString& listFile)
{
    Offer(action);
    if (action.Is(Restart)) {
        ChooseOption(*restartKinds, action.Parameter == 0 ? Loop : Counted);
        restarts->setText(action.Parameter == 0 ? QString() : FormatInvariant(action.Parameter, "0"));
    } else if (action.Is(LoadNewFile)) {
        fileName->setText(ExtractFileName(listFile));
    } else if (action.Is(StartChromatogram)) {
        first->setText(QString::number(action.Channel()));
        second->setText(QString::number(action.SliceWidth()));
    } else {
        first->setText(FormatInvariant(action.Parameter, action.Is(Flowrate) ? "0.00" : "0"));
    }
}

std::optional<float> EventParameterFields::Parameter(const EventAction& action)
{
    constexpr int Largest = std::numeric_limits<std::int16_t>::max();
    if (action.Is(Restart) && restartKinds->checkedId() == Counted)
        return OrPointAt(WholeIn(*restarts, 0, Largest), restarts);
    if (action.Is(Flowrate)) {
        const float flow = ParseNumber(first->text());
        return OrPointAt(flow >= 0 ? std::optional(flow) : std::nullopt, first);
    }
    if (!action.Is(StartChromatogram) && !action.Is(StopChromatogram))
        return 0;

    const std::optional<int> channel = WholeIn(*first, 1, MaxChannels);
    if (!channel || action.Is(StopChromatogram))
        return OrPointAt(channel, first);
    const std::optional<int> sliceWidth = WholeIn(*second, 0, Largest);
    return OrPointAt(sliceWidth ? method::PackChromatogramStart(*channel, *sliceWidth) : std::nullopt, second);
}

} // namespace dv::editor
