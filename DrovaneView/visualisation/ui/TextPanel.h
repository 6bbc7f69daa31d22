#pragma once

#include "visualisation/DiagramEditor.h"

#include <QWidget>

class QPlainTextEdit;
class QLineEdit;

namespace dv::visualisation {

/// The editor's text tools: text and look of the next notification label, or the look of the information display.
class TextPanel : public QWidget {
public:
    TextPanel(DiagramEditor& editor, Operator& user);

    void Refresh();

private:
    void ChooseFont();

    DiagramEditor& editor;
    QAction* border = nullptr;
    QAction* transparency = nullptr;
    QPlainTextEdit* notification;
    QLineEdit* information;
};

} // namespace dv::visualisation
