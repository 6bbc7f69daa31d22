#pragma once

#include "editor/FileChooser.h"
#include "editor/ui/Controls.h"
#include "method/Events.h"

namespace dv::editor {

/// The boxes for the parameter of a threshold's event, which differ from one operation to the next.
class EventParameterFields : public QWidget {
public:
    explicit EventParameterFields(const FileChooser& chooser);

    /// Shows the operation's boxes, empty.
    void Offer(const method::EventAction& action);
    /// `listFile` is what the event's list loads.
    void Show(const method::EventAction& action, const QString& listFile);

    /// Nothing, with the focus on the box, for an entry that cannot be stored.
    std::optional<float> Parameter(const method::EventAction& action);
    /// The file that was chosen since the last `Offer` or `Show`; empty if none was.
    const QString& ChosenFile() const { return chosenFile; }

private:
    QLabel* none;
    QLabel* firstCaption;
    QLineEdit* first;
    QLabel* secondCaption;
    QLineEdit* second;
    QButtonGroup* restartKinds;
    QLineEdit* restarts;
    QWidget* restartPanel;
    QLabel* fileName;
    QWidget* selectFile;
    QString chosenFile;
};

} // namespace dv::editor
