#include "setup/ui/frmLintaro.h"

#include "common/Text.h"

#include <QEvent>
#include <QScreen>

namespace dv::setup {
namespace {

NumberEdit* MakeNumberBox(const QString& name)
{
    return Named<NumberEdit>(name, "0.000");
}

} // namespace

frmLintaro::frmLintaro(Configuration& config, Operator& user, std::function<bool()> mayStore)
    : config(config), user(user), mayStore(std::move(mayStore)), name(MakeTextBox("ChannelName", NameLength)),
      dimension(MakeTextBox("txtChannelDimension", UnitLength)),
      autoScaling(Named<QCheckBox>("AutoScaling", "Auto Scaling")), maximum(MakeNumberBox("txtChannelMax")),
      minimum(MakeNumberBox("txtChannelMin")), offset(MakeNumberBox("txtChannelOffset")),
      factor(MakeNumberBox("txtChannelFactor")), currentColour(Named<ColourButton>("picCurrentColor", user)),
      lastColour(Named<ColourButton>("picLastColor", user)), printerColour(Named<ColourButton>("picPrinterColor", user))
{
    setObjectName("frmLintaro");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    QPushButton* ok = MakeButton("cmdOK", "OK", "dialog-ok", [this] {
        if (GetParameter())
            emit SaveRequested();
    });
    QHBoxLayout* buttons =
        MakeButtonRow({ok, MakeButton("cmdApply", "Apply", "dialog-ok-apply", [this] { GetParameter(); })});

    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addLayout(MakeValues());
    column->addLayout(MakeColours());
    column->addLayout(buttons);
    ok->setDefault(true);
    adjustSize();
    move(screen()->geometry().center() - QPoint(width(), height()));
}

QLayout* frmLintaro::MakeValues()
{
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 70);
    int row = 0, unitLabels = 0;
    const std::pair<const char*, QWidget*> rows[] = {
        {"Name", name},     {"", autoScaling},  {"Y-Maximum", maximum},  {"Y-Minimum", minimum},
        {"Offset", offset}, {"Factor", factor}, {"Dimension", dimension}};
    for (const auto& [label, control] : rows) {
        grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(control, row, 1, 1, control == name ? 2 : 1);
        if (control == maximum || control == minimum) {
            auto* unit = Named<QLabel>(Indexed("lblDimension", unitLabels++), "[  ]");
            unit->setTextFormat(Qt::PlainText);
            connect(dimension, &QLineEdit::textChanged, unit,
                    [unit](const QString& text) { unit->setText("[ " + text + " ]"); });
            grid->addWidget(unit, row, 2);
        }
        ++row;
    }
    return grid;
}

QLayout* frmLintaro::MakeColours()
{
    for (const ColourButton* swatch : {currentColour, lastColour, printerColour})
        connect(swatch, &ColourButton::clicked, this, [this] { colourDialogOpen = true; });
    return MakeRow(
        {new QLabel("Current"), currentColour, new QLabel("Last"), lastColour, new QLabel("Printer"), printerColour});
}

void frmLintaro::FormUpdate(int newChannel)
{
    channel = newChannel;
    const ChannelProperties& shown = config.ChannelTable.at(channel);
    setWindowTitle("Setup " + shown.Name);
    name->setText(shown.Name);
    autoScaling->setChecked(shown.AutoScaling);
    maximum->SetValue(shown.YMax);
    minimum->SetValue(shown.YMin);
    offset->SetValue(shown.Offset);
    factor->SetValue(shown.Factor);
    dimension->setText(shown.Dimension);
    currentColour->SetColour(shown.CurrentColor);
    lastColour->SetColour(shown.LastColor);
    printerColour->SetColour(shown.PrinterColor);
}

QLineEdit* frmLintaro::FirstInvalidBox() const
{
    if (Trim(name->text()).isEmpty())
        return name;
    if (minimum->Value() >= maximum->Value())
        return maximum;
    return factor->Value() == 0 ? factor : nullptr;
}

bool frmLintaro::GetParameter()
{
    if (QLineEdit* invalid = FirstInvalidBox()) {
        user.Beep();
        SelectAllText(*invalid);
        return false;
    }
    if (!mayStore())
        return false;
    ChannelProperties& stored = config.ChannelTable[channel];
    const ChannelProperties before = stored;
    stored.Name = Trim(name->text());
    stored.AutoScaling = autoScaling->isChecked();
    stored.YMax = maximum->Value();
    stored.YMin = minimum->Value();
    stored.Offset = offset->Value();
    stored.Factor = factor->Value();
    stored.Dimension = Trim(dimension->text());
    stored.CurrentColor = currentColour->Colour();
    stored.LastColor = lastColour->Colour();
    stored.PrinterColor = printerColour->Colour();
    FormUpdate(channel);
    emit Applied(channel, before);
    return true;
}

void frmLintaro::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !std::exchange(colourDialogOpen, false))
        FormUpdate(channel);
    QDialog::changeEvent(event);
}

} // namespace dv::setup
