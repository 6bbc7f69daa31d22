#pragma once

#include "common/Operator.h"
#include "formats/MethodRecords.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace dv::run {

/// The requirements of a method. It is accepted only when every one of them is done.
class frmChecklist : public QDialog {
public:
    explicit frmChecklist(Operator& user);

    /// Builds the rows anew, with nothing done.
    void SetItems(const std::vector<formats::ChecklistItem>& items);
    /// One for each item: what was typed, or an empty text for a check box.
    QStringList Entries() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Has either a tick or an input.
    struct Row {
        QLabel* Requirement = nullptr;
        QCheckBox* Tick = nullptr;
        QLineEdit* Input = nullptr;

        QWidget* Control() const;
        bool IsDone() const;
        void Mark(bool missing) const;
    };

    Row MakeRow(const formats::ChecklistItem& item, int number);
    void Confirm();

    Operator& user;
    QScrollArea* list;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    std::vector<Row> rows;
};

} // namespace dv::run
