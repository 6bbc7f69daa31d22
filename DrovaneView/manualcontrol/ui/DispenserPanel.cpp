#include "manualcontrol/ui/DispenserPanel.h"

#include "common/Text.h"

#include <QFontDatabase>

namespace dv::manualcontrol {
namespace {

constexpr QColor DelayColour{245, 176, 30};

QLabel* MakeFrameLabel(const QString& name)
{
    QLabel* label = MakePlainLabel(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMargin(2);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return label;
}

} // namespace

DispenserPanel::DispenserPanel(const Dispenser& dispenser)
    : dispenser(dispenser), ready(Named<Lamp>(Indexed("LEDReady", dispenser.Number), GoodColour)),
      delay(Named<Lamp>(Indexed("LEDDelay", dispenser.Number), DelayColour)),
      error(Named<Lamp>(Indexed("LEDError", dispenser.Number), AlarmColour)),
      pipeline(Named<QListWidget>(Indexed("List1", dispenser.Number))),
      command(MakeFrameLabel(Indexed("lCom", dispenser.Number))),
      answer(MakeFrameLabel(Indexed("lAns", dispenser.Number))), errorText(MakeHeading({}))
{
    setObjectName(Indexed("Container", dispenser.Number));
    errorText->setObjectName(Indexed("ErrText", dispenser.Number));
    errorText->setStyleSheet("color: " + AlarmColour.name());
    pipeline->setFont(command->font());
    pipeline->setSelectionMode(QAbstractItemView::NoSelection);
    pipeline->setFocusPolicy(Qt::NoFocus);
    pipeline->setUniformItemSizes(true);

    auto* lamps = new QFormLayout;
    lamps->setVerticalSpacing(2);
    lamps->addRow(ready, new QLabel("Dispenser Ready"));
    lamps->addRow(delay, new QLabel("Syringe Delay"));
    lamps->addRow(error, new QLabel("Dispenser Error"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->addLayout(lamps, 0, 0, 1, 2);
    grid->addWidget(errorText, 1, 0, 1, 2);
    grid->addWidget(new QLabel("Instruction Pipeline:"), 2, 0, 1, 2);
    grid->addWidget(pipeline, 3, 0, 1, 2);
    grid->addWidget(new QLabel("Command:"), 4, 0);
    grid->addWidget(new QLabel("Response:"), 4, 1);
    grid->addWidget(command, 5, 0);
    grid->addWidget(answer, 5, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

void DispenserPanel::Refresh()
{
    const DispenserState& state = dispenser.State;
    ready->SetLit(dispenser.Config().Enabled && state.Ready && !state.Blocked);
    delay->SetLit(state.DelayRunning);
    error->SetLit(state.Blocked);
    command->setText(state.LastCommand);
    answer->setText(state.LastAnswer);
    errorText->setText(state.ErrorText);
    ListPipeline();
}

void DispenserPanel::ListPipeline()
{
    // The numbers begin anew now and then, to stay short.
    constexpr int NumberPeriod = 64;
    const std::pair waiting(dispenser.QueuedCount - static_cast<int>(dispenser.Pipeline.size()), dispenser.QueuedCount);
    if (std::exchange(listed, waiting) == waiting)
        return;
    QStringList lines;
    int number = waiting.first % NumberPeriod;
    for (const PipelineCommand& queued : dispenser.Pipeline)
        lines += QString::number(number++).rightJustified(2) + ' ' + FromBytes(queued.Text).trimmed();
    pipeline->clear();
    pipeline->addItems(lines);
}

} // namespace dv::manualcontrol
