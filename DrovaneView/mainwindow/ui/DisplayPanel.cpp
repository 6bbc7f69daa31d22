#include "mainwindow/ui/DisplayPanel.h"

#include "common/ui/Widgets.h"

#include <QGridLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>

#include <ranges>

namespace dv::mainwindow {
namespace {

constexpr int SettlingMs = 400;

auto AllItems()
{
    return std::views::iota(1, DisplayCount + 1) | std::views::transform([](int n) { return static_cast<Display>(n); });
}

int ChannelOf(Display item)
{
    const int channel = static_cast<int>(item) - static_cast<int>(Display::FirstChannel) + 1;
    return InRange(channel, 1, MaxChannels) ? channel : 0;
}

struct Design {
    /// Empty for a channel, which goes by its name.
    const char* MenuCaption;
    /// The widest value that has to fit.
    const char* Widest;
};

Design DesignOf(Display item)
{
    switch (item) {
    case Display::ElapsedTime: return {" &Elapsed Time", "000.00 min"};
    case Display::SolventA: return {" Pump Solvent &A", "100.0 %"};
    case Display::SolventB: return {" Pump Solvent &B", "100.0 %"};
    case Display::SolventC: return {" Pump Solvent &C", "100.0 %"};
    case Display::SolventD: return {" Pump Solvent &D", "100.0 %"};
    case Display::PumpStatus: return {" Pump &Status", "P-FAIL "};
    case Display::Flowrate: return {" Pump &Flowrate", "000.00 ml"};
    case Display::Volume: return {" Pump &Volume", "00.00 ml"};
    case Display::Pressure: return {" Pump &Pressure", "000.0 bar"};
    case Display::VialNo: return {" V&ial No", "0000"};
    case Display::CollectorPos: return {" &Collector Pos", "0000"};
    case Display::FractionLimit: return {" Fraction &Limit", "000.00 ml"};
    case Display::ValveControl: return {" Va&lve Control", "Valve 00   Position 00"};
    case Display::RunNo: return {" &Run No", "000 of 000"};
    case Display::SystemTemp: return {" &System Temperature", "000.0 °C"};
    case Display::FlowController: return {" Flowrate Flow &Controller", "000.00 ml"};
    default: return {"", "0000.00 mAU"};
    }
}

/// Asks for the width that was stored, and gives way down to what its value needs.
class DisplayFrame : public QWidget {
public:
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo({StoredWidth, 0}); }

    int StoredWidth = 0;
};

} // namespace

DisplayPanel::DisplayPanel(QMainWindow& window, QMenu& displaysMenu, Configuration& config, const Settings& settings,
                           DisplayValues& values, Operator& user)
    : window(window), config(config), settings(settings), values(values), user(user)
{
    for (const Display item : AllItems())
        MakeItem(item, displaysMenu);
    connect(&values, &DisplayValues::Changed, this, &DisplayPanel::ShowValue);
    settling.setSingleShot(true);
    settling.setInterval(SettlingMs);
    connect(&settling, &QTimer::timeout, this, &DisplayPanel::StoreWhatTheUserArranged);
}

void DisplayPanel::MakeItem(Display item, QMenu& displaysMenu)
{
    const int number = static_cast<int>(item);
    Item& made = At(item);
    made.Caption = new QLabel;
    made.Caption->setTextFormat(Qt::PlainText);
    made.Value = Named<QLabel>(Indexed("lblDisplay", number));
    made.Value->setTextFormat(Qt::PlainText);
    made.Value->setAlignment(Qt::AlignCenter);
    QFont font = made.Value->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    made.Value->setFont(font);
    made.Value->setMinimumWidth(QFontMetrics(font).horizontalAdvance(DesignOf(item).Widest) + 10);
    made.Value->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(made.Value, &QWidget::customContextMenuRequested, this,
            [this, item](QPoint at) { OpenContextMenu(item, At(item).Value->mapToGlobal(at)); });

    made.Frame = Named<DisplayFrame>(Indexed("DisplayFrame", number));
    made.Frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    made.Frame->setMinimumWidth(MinimumWidth(item));
    auto* layout = new QGridLayout(made.Frame);
    layout->setContentsMargins(0, 1, 2, 3);
    layout->setSpacing(2);
    layout->addWidget(made.Caption, 0, 0, 1, 2);
    layout->addWidget(made.Value, 1, 0);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);

    made.Bar = Named<QToolBar>(Indexed("CoolBar", number), &window);
    made.Bar->setAllowedAreas(Qt::TopToolBarArea);
    made.Bar->setFloatable(false);
    made.Bar->addWidget(made.Frame);
    made.Bar->installEventFilter(this);
    made.Bar->hide();

    made.MenuEntry = displaysMenu.addAction(DesignOf(item).MenuCaption, this, [this, item] {
        ToggleDisplayItem(config, item);
        At(item).Added = true;
        PlaceBands();
        Restyle();
    });
    made.MenuEntry->setObjectName(Indexed("MDisplay", number));
    made.MenuEntry->setCheckable(true);
}

void DisplayPanel::Attach(Display item, QWidget* controls)
{
    static_cast<QGridLayout*>(At(item).Frame->layout())->addWidget(controls, 1, 1);
}

void DisplayPanel::RebuildCoolbar()
{
    for (Item& item : items)
        item.Added = false;
    StoreDisplayLayout(config, StoredBands(config));
    Restyle();
    PlaceBands();
}

void DisplayPanel::Restyle()
{
    for (const Display item : AllItems()) {
        if (const int channel = ChannelOf(item)) {
            const QString& name = config.ChannelTable[channel].Name;
            values.SetCaption(item, name, " Value " + name + ' ');
            At(item).MenuEntry->setText(' ' + QString(name).replace("&", "&&"));
        }
        const QColor background = At(item).Added ? config.ProgramColours[ProgramColour::DisplayBackground].Colour
                                                 : settings.DisplayBackgroundColor;
        At(item).Value->setStyleSheet(
            QString("QLabel { color: %1; background: %2; border-radius: 4px; padding: 4px 2px }")
                .arg(EntryOf(config, item).ForeColor.name(), background.name()));
        ShowValue(item);
    }
}

void DisplayPanel::ShowValue(Display item)
{
    const DisplayValues::Readout& readout = values[item];
    At(item).Caption->setText(readout.Caption);
    At(item).Value->setText(readout.Text.simplified());
    At(item).Value->setToolTip(readout.ToolTip);
}

void DisplayPanel::PlaceBands()
{
    for (const Display item : AllItems()) {
        window.removeToolBarBreak(At(item).Bar);
        window.removeToolBar(At(item).Bar);
        At(item).MenuEntry->setChecked(EntryOf(config, item).Shown);
    }
    std::optional<int> roomInRow;
    for (const Band& band : StoredBands(config)) {
        const Item& item = At(band.Item);
        static_cast<DisplayFrame*>(item.Frame)->StoredWidth = band.Width;
        item.Frame->updateGeometry();
        const int needed = item.Bar->minimumSizeHint().width();
        if (band.NewRow || !roomInRow || *roomInRow < needed) {
            window.addToolBarBreak();
            roomInRow = window.width();
        }
        *roomInRow -= needed;
        window.addToolBar(item.Bar);
        item.Bar->show();
    }
}

bool DisplayPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() == Qt::LeftButton)
        SetSpareHeight(static_cast<QWidget*>(watched)->height());
    else if (event->type() == QEvent::MouseButtonRelease)
        settling.start();
    return false;
}

void DisplayPanel::SetSpareHeight(int height)
{
    if (std::exchange(spareHeight, height) != height)
        window.layout()->invalidate();
}

void DisplayPanel::StoreWhatTheUserArranged()
{
    std::vector<Band> bands = StoredBands(config);
    const auto place = [this](const Band& band) { return std::pair(At(band.Item).Bar->y(), At(band.Item).Bar->x()); };
    std::ranges::stable_sort(bands, {}, place);
    for (std::size_t index = 0; index < bands.size(); ++index) {
        Band& band = bands[index];
        band.NewRow = index > 0 && place(band).first != place(bands[index - 1]).first;
        band.Width = At(band.Item).Frame->width();
    }
    StoreDisplayLayout(config, bands);
    SetSpareHeight(0);
}

void DisplayPanel::OpenContextMenu(Display item, QPoint at)
{
    auto* menu = Named<QMenu>("MPopup1", &window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(" &Edit Display Color", this,
                    [this, item] {
                        user.ChooseColour(EntryOf(config, item).ForeColor, this, [this, item](const QColor& colour) {
                            EntryOf(config, item).ForeColor = colour;
                            Restyle();
                        });
                    })
        ->setObjectName("MEditDisplayColor");
    if (item == Display::ElapsedTime) {
        menu->addAction(" &Change Time Format", this,
                        [this] { config.ElapsedTimeInMinutes = !config.ElapsedTimeInMinutes; })
            ->setObjectName("MChangeTimeFormat");
    }
    menu->popup(at);
}

} // namespace dv::mainwindow
