#pragma once

#include "formats/Result.h"

#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;

namespace dv::security {

/// A dialog of an icon, a prompt, some labelled boxes, and OK and Cancel. A refusal stands below the boxes, so that
/// no second window comes between the user and the next try.
class FormDialog : public QDialog {
protected:
    FormDialog(const QString& name, const QString& icon, QWidget* parent);

    /// OK was pressed.
    virtual void Submit() = 0;

    void SetPrompt(const QString& text);
    void AddRow(const QString& label, QWidget* field);
    void ShowRow(QWidget* field, bool shown);
    QLineEdit* AddBox(const QString& name, const QString& label);
    QLineEdit* AddPasswordBox(const QString& name, const QString& label);
    /// Shows a failure or takes the last one away; true for success.
    bool ShowOutcome(const Status& status);

private:
    QFormLayout* form;
    QLabel* prompt;
    QLabel* refusal;
    QPushButton* ok;
    QPushButton* cancel;
};

} // namespace dv::security
