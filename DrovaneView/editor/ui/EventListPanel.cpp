#include "editor/ui/EventListPanel.h"

namespace dv::editor {

EventListPanel::EventListPanel(Kind described, Operator& user, QWidget* parameters)
    : kind(std::move(described)), user(user), table(new TextTable({{"Device"}, {"Operation"}}, this)),
      grid(MakeGrid(kind.GridName, table)), devices(MakeList("cbo" + kind.Name + "Device", kind.Devices, 12)),
      operations(MakeList("cbo" + kind.Name + "Operation", {}, 12))
{
    grid->setColumnWidth(0, fontMetrics().averageCharWidth() * 22);
    grid->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto* page = new QGridLayout(this);
    page->setContentsMargins({});
    page->addWidget(grid, 0, 0, 1, 3);
    page->addWidget(new QLabel("Device"), 1, 0);
    page->addWidget(devices, 1, 1);
    page->addWidget(new QLabel("Operation"), 2, 0);
    page->addWidget(operations, 2, 1);
    if (parameters) {
        page->addWidget(new QLabel("Parameter"), 3, 0);
        page->addWidget(parameters, 3, 1);
    }
    const EditCommands commands{[this] { Insert(); }, [this] { Overwrite(); }, [this] { Delete(); }};
    for (int row = 1; QWidget * button : MakeEditButtons(kind.Name + "Event", commands, AccessKeys::No))
        page->addWidget(button, row++, 2);
    page->setRowStretch(0, 1);
    page->setColumnStretch(1, 1);

    connect(devices, &QComboBox::currentIndexChanged, this, &EventListPanel::ShowOperations);
    connect(operations, &QComboBox::currentIndexChanged, this, [this] { emit OperationChosen(Chosen()); });
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &EventListPanel::ShowSelectedEvent);
    connect(grid, &QTableView::clicked, this, &EventListPanel::ShowSelectedEvent);
    ShowOperations();
}

void EventListPanel::Show(Events shown, int row)
{
    grid->clearSelection();
    events = std::move(shown);
    std::vector<QStringList> rows;
    for (const Event& event : events) {
        const method::EventDescription words = kind.Describe(event);
        rows.push_back({words.Device, words.Operation});
    }
    table->SetRows(std::move(rows));
    SelectGridRow(*grid, std::min(row, table->rowCount() - 1));
}

void EventListPanel::ChooseFirstDevice()
{
    devices->setCurrentIndex(0);
    operations->setCurrentIndex(0);
}

void EventListPanel::ShowOperations()
{
    operations->clear();
    operations->addItems(kind.Operations(devices->currentIndex()));
}

void EventListPanel::ShowSelectedEvent()
{
    const int row = SelectedEvent();
    if (row < 0 || row >= std::ssize(events))
        return;
    devices->setCurrentIndex(events[row].Device);
    operations->setCurrentIndex(events[row].Operation);
    emit EventShown(events[row]);
}

EventListPanel::Event EventListPanel::Chosen() const
{
    return {static_cast<std::int16_t>(devices->currentIndex()), static_cast<std::int16_t>(operations->currentIndex())};
}

std::optional<EventListPanel::Event> EventListPanel::Accepted()
{
    Event event = Chosen();
    if (event.Operation >= 0 && kind.Accept(event))
        return event;
    user.Beep();
    return std::nullopt;
}

void EventListPanel::Insert()
{
    if (std::ssize(events) >= formats::MaxEvents)
        return user.Notify(ErrorMessage(kind.ListIsFull));
    if (const std::optional<Event> event = Accepted()) {
        Events edited = events;
        edited.push_back(*event);
        kind.Store(edited, static_cast<int>(events.size()));
    }
}

void EventListPanel::Overwrite()
{
    const int row = SelectedEvent();
    if (row < 0)
        return user.Beep();
    if (const std::optional<Event> event = Accepted()) {
        Events edited = events;
        edited[row] = *event;
        kind.Store(edited, row);
    }
}

void EventListPanel::Delete()
{
    const int row = SelectedEvent();
    if (events.empty() || (row < 0 && !kind.DeletesFirstByDefault))
        return user.Beep();
    Events edited = events;
    edited.erase(edited.begin() + std::max(row, 0));
    kind.Store(edited, row);
}

} // namespace dv::editor
