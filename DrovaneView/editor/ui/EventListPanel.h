#pragma once

#include "common/TextTable.h"
#include "editor/ui/Controls.h"
#include "method/Descriptions.h"

namespace dv::editor {

/// One list of events with the controls that edit it. A peak window's events are those of a threshold without their
/// parameter, so the panel serves both.
class EventListPanel : public QWidget {
    Q_OBJECT
public:
    using Event = method::ThresholdEvent;
    using Events = std::vector<Event>;

    struct Kind {
        /// "Threshold" or "Sampling", in the names of the controls.
        QString Name;
        QString GridName;
        QStringList Devices;
        std::function<QStringList(int device)> Operations;
        std::function<method::EventDescription(const Event&)> Describe;
        /// The message for one event too many.
        QString ListIsFull;
        /// Otherwise Delete beeps while no event is selected.
        bool DeletesFirstByDefault = false;
        /// Called for an event that is about to be written. It may fill in the parameter, or refuse with false.
        std::function<bool(Event&)> Accept;
        /// Gets the edited list and the row that was worked on; the panel shows nothing new until `Show`.
        std::function<void(const Events&, int row)> Store;
    };

    /// `parameters`, if any, stand below device and operation.
    EventListPanel(Kind kind, Operator& user, QWidget* parameters = nullptr);

    /// Selects `row`, or the last one before it, and shows that event in the lists.
    void Show(Events shown, int row);
    int SelectedEvent() const { return SelectedRow(*grid); }
    void ChooseFirstDevice();

signals:
    /// Its parameter is 0.
    void OperationChosen(const dv::formats::ThresholdEvent& event);
    /// After `OperationChosen`.
    void EventShown(const dv::formats::ThresholdEvent& event);

private:
    Event Chosen() const;
    std::optional<Event> Accepted();
    void ShowOperations();
    void ShowSelectedEvent();
    void Insert();
    void Overwrite();
    void Delete();

    Kind kind;
    Operator& user;
    Events events;
    TextTable* table;
    QTableView* grid;
    QComboBox* devices;
    QComboBox* operations;
};

} // namespace dv::editor
