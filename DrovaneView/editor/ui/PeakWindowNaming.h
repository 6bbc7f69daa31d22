#pragma once

#include "editor/EditorDocument.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace dv::editor {

/// Asks for the name of a peak window, by itself when the document has got a new one. It also has the menu with which
/// the selected window is renamed or deleted.
class PeakWindowNaming : public QDialog {
public:
    PeakWindowNaming(EditorDocument& document, QWidget* editor);

    QMenu& Menu() const { return *menu; }

    void reject() override;

private:
    void Ask(const QString& prompt);
    void Confirm();

    EditorDocument& document;
    QLabel* caption;
    QLineEdit* name;
    QMenu* menu;
};

} // namespace dv::editor
