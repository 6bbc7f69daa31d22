#include "manualcontrol/ui/frmDispenser.h"

#include "common/DeviceNames.h"
#include "common/Text.h"
#include "common/ui/Look.h"
#include "manualcontrol/ui/DispenserPanel.h"
#include "manualcontrol/ui/DispenserPictures.h"

namespace dv::manualcontrol {
namespace {

using enum DispenserAction;

constexpr float DefaultSpeed = 5000;
constexpr float MinStrokeTime = 1, MaxStrokeTime = StrokeSecondsAtUnitSpeed / MinSpeed;

/// For a speed in µl/min; nothing for one that the pump does not have.
std::optional<float> StrokeTimeOf(float speed, float syringeVolume)
{
    const float seconds = speed > 0 ? syringeVolume * 60 / speed : 0;
    return seconds >= MinStrokeTime && seconds <= MaxStrokeTime ? std::optional(seconds) : std::nullopt;
}

int GaugeOf(const Dispenser& dispenser)
{
    const int fullStroke = std::max(dispenser.Model().FullStroke, 1);
    return std::min(RoundToWhole(99.0 * dispenser.State.ReportedPosition / fullStroke + 1), 100);
}

} // namespace

frmDispenser::frmDispenser(Dispensers& dispensers, ManualDevices& manual, const Configuration& config, Operator& user)
    : dispensers(dispensers), manual(manual), config(config), user(user), tabs(Named<QTabBar>("TabStrip1")),
      panels(new QStackedWidget), valve(Named<ValvePicture>("Valve")), syringe(Named<SyringePicture>("Syringe")),
      valveMenu(Named<QMenu>("MPopUp", this)), inValve(Named<QComboBox>("cboInValve")),
      outValve(Named<QComboBox>("cboOutValve")), inSpeed(Named<NumberEdit>("txinSpeed")),
      outSpeed(Named<NumberEdit>("txoutSpeed")), volume(Named<NumberEdit>("txtVolume")),
      delay(Named<NumberEdit>("txtDelay", "0.0"))
{
    setObjectName("frmDispenser");
    setWindowTitle("Dispenser Visualisation");
    setWindowIcon(Icon("window-dispenser"));
    tabs->setExpanding(false);
    for (int number = 1; number <= MaxDispensers; ++number) {
        tabs->addTab("Dispenser " + QString::number(number));
        panels->addWidget(new DispenserPanel(dispensers[number]));
    }
    valve->setToolTip("Right-click to turn the valve");
    valve->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* pump = new QVBoxLayout;
    pump->setSpacing(0);
    pump->addWidget(valve);
    pump->addWidget(syringe);
    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    body->addLayout(pump);
    body->addWidget(panels, 1);
    body->addWidget(MakeManualControl());
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(tabs);
    layout->addLayout(body);

    connect(valve, &QWidget::customContextMenuRequested, this, &frmDispenser::OfferValveMenu);
    connect(&dispensers, &Dispensers::Changed, this, &frmDispenser::Refresh);
    connect(tabs, &QTabBar::currentChanged, this, [this] {
        ListPorts();
        Refresh();
    });
}

QWidget* frmDispenser::MakeManualControl()
{
    inSpeed->SetValue(DefaultSpeed);
    outSpeed->SetValue(DefaultSpeed);
    volume->SetValue(0);
    delay->SetValue(0);

    auto* form = new QFormLayout;
    form->addRow("&Volume [µl]:", volume);
    form->addRow("S&ource port:", inValve);
    form->addRow("Source sp&eed [µl/min]:", inSpeed);
    form->addRow("De&lay [min]:", delay);
    form->addRow("Destination &port:", outValve);
    form->addRow("Des&tination speed [µl/min]:", outSpeed);

    auto* frame = new QGroupBox("Manual Control ");
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(MakeButtons());
    return frame;
}

QLayout* frmDispenser::MakeButtons()
{
    const auto button = [this](const QString& name, const QString& caption, const QString& icon,
                               DispenserAction action) {
        return MakeButton(name, caption, icon, [this, action] { Act(action); });
    };
    auto* grid = new QGridLayout;
    grid->addWidget(button("cAsp", "Aspirate", "go-down", Aspirate), 0, 0);
    grid->addWidget(button("cDisp", "Dispense", "go-up", Dispense), 0, 1);
    grid->addWidget(button("cDose", "Dose", "view-refresh", Dose), 1, 0);
    grid->addWidget(button("cHome", "Initialize", "go-home", Initialize), 1, 1);
    grid->addWidget(stop = button("cStop", "Stop ", "process-stop", Stop), 2, 0, 1, 2);
    return grid;
}

void frmDispenser::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        tabs->setCurrentIndex(0);
        ListPorts();
    }
    Refresh();
}

void frmDispenser::FormUpdate()
{
    for (int number = 2; number <= MaxDispensers; ++number) {
        const bool enabled = config.DispenserTable[number].Enabled;
        if (tabs->isTabVisible(number - 1) != enabled) {
            // The arrow keys would still reach a tab that is only hidden.
            tabs->setTabEnabled(number - 1, enabled);
            tabs->setTabVisible(number - 1, enabled);
        }
    }
    if (inValve->count() != dispensers.ValveKind(Shown()))
        ListPorts();
}

int frmDispenser::Shown() const
{
    return tabs->currentIndex() + 1;
}

void frmDispenser::ListPorts()
{
    for (QComboBox* list : {inValve, outValve}) {
        list->clear();
        for (int port = 1; port <= dispensers.ValveKind(Shown()); ++port)
            list->addItem(' ' + QString::number(port));
    }
    if (volume->Value() == 0)
        volume->SetValue(config.DispenserTable[Shown()].SyringeVolume);
}

void frmDispenser::Refresh()
{
    if (!isVisible())
        return;
    FormUpdate();
    const Dispenser& dispenser = dispensers[Shown()];
    panels->setCurrentIndex(Shown() - 1);
    static_cast<DispenserPanel*>(panels->currentWidget())->Refresh();
    valve->Show(Shown(), dispenser.Model().ValveKind, dispenser.State.SentValvePosition);
    syringe->Show(GaugeOf(dispenser), dispenser.Config().SyringeVolume);
    // Also in the moments between two commands, when the pump itself is ready: a click must not be lost.
    stop->setEnabled(dispenser.Config().Enabled && !dispensers.IsIdle(Shown()));
}

void frmDispenser::Act(DispenserAction action)
{
    if (action != Stop && !manual.MayControl())
        return;
    DispenserRequest request{.Dispenser = Shown(), .Action = action, .Origin = ManualSuffix};
    if (action == Stop || action == Initialize || ReadMove(request))
        dispensers.SetDispenser(request);
}

bool frmDispenser::ReadMove(DispenserRequest& request)
{
    const float syringeVolume = config.DispenserTable[Shown()].SyringeVolume;
    request.Volume = std::nearbyint(volume->Value());
    if (request.Volume <= 0)
        return Refuse(*volume);
    if (request.Action != Dispense) {
        const std::optional<float> strokeTime = StrokeTimeOf(inSpeed->Value(), syringeVolume);
        if (!strokeTime)
            return Refuse(*inSpeed);
        request.SourcePort = inValve->currentIndex() + 1;
        request.SourceStrokeTime = *strokeTime;
        request.Delay = delay->Value() * 60;
    }
    if (request.Action != Aspirate) {
        const std::optional<float> strokeTime = StrokeTimeOf(outSpeed->Value(), syringeVolume);
        if (!strokeTime)
            return Refuse(*outSpeed);
        request.DestinationPort = outValve->currentIndex() + 1;
        request.DestinationStrokeTime = *strokeTime;
    }
    return true;
}

bool frmDispenser::Refuse(NumberEdit& box)
{
    SelectAllText(box);
    user.Beep();
    return false;
}

void frmDispenser::OfferValveMenu(QPoint at)
{
    const int dispenser = Shown();
    valveMenu->clear();
    valveMenu->addSection("Set Valve")->setObjectName("MSetValve");
    for (int port = 1; port <= dispensers.ValveKind(dispenser); ++port) {
        QString caption =
            Trim(UserDispenserPositionName(config, dispenser, port).value_or(QString())).replace("&", "&&");
        if (caption.isEmpty())
            caption = "Position " + QString::number(port);
        QAction* entry = valveMenu->addAction(caption, this, [this, dispenser, port] {
            if (manual.MayControl())
                dispensers.QueueDispenserValve(dispenser, port);
        });
        entry->setObjectName(Indexed("MPosition", port));
        entry->setCheckable(true);
        entry->setChecked(port == dispensers.State(dispenser).SentValvePosition);
    }
    valveMenu->popup(valve->mapToGlobal(at));
}

} // namespace dv::manualcontrol
