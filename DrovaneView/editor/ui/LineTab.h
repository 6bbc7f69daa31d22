#pragma once

#include "editor/EditorDocument.h"
#include "editor/ui/ParameterPanel.h"

namespace dv::editor {

/// What the Functions and the Threshold tab have in common: they show the selected line and write lines.
class LineTab : public QWidget {
protected:
    LineTab(EditorDocument& document, const Configuration& config, Operator& user,
            const method::TemperatureLimits& maxTemperatures = {});

    /// Insert, Overwrite and Delete; `index` tells the tab in their names.
    QList<QWidget*> MakeLineButtons(int index);
    /// Nothing while no line is selected.
    std::optional<LineDraft> SelectedDraft() const;
    /// "Time [min]"
    QString PositionCaption() const;

    virtual ParameterPanel& Panel() const = 0;
    virtual LineDraft ReadDraft() = 0;
    /// Brings a refused entry into view and gives it the focus.
    virtual void PointAtField(DraftField field) = 0;

    EditorDocument& document;
    Operator& user;

private:
    void Write(method::LineEdit edit);
    void Delete();

    const Configuration& config;
    method::TemperatureLimits maxTemperatures;
};

} // namespace dv::editor
