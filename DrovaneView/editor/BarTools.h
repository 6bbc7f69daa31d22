#pragma once

#include "editor/EditorDocument.h"
#include "results/ChartTool.h"

namespace dv {
class Operator;
}

/// What the mouse does to the function bars of the editor's graphic. While a drag lasts the tools only show where the
/// lines will be; the method changes at the release, and not at all if something else has changed it meanwhile.
namespace dv::editor {

/// Keeps the right button from undoing the zoom.
class BarTool : public QObject, public results::ChartTool {
    Q_OBJECT
public:
    bool RightClick(const results::ChartMouse&) override { return true; }

signals:
    void StatusChanged(const QString& text);
};

/// Stands in while no tool is chosen: it only shows that a bar can be clicked.
class BarPointer : public BarTool {
public:
    BarPointer(const EditorDocument& document, const Configuration& config) : document(document), config(config) {}

    void Hover(const results::ChartMouse& mouse) override;
    Qt::CursorShape Cursor() const override { return overBar ? Qt::WhatsThisCursor : Qt::ArrowCursor; }

private:
    const EditorDocument& document;
    const Configuration& config;
    bool overBar = false;
};

/// Moves one bar. A threshold is moved by its first tenth, lengthened by its last, and raised by the rest.
class SingleMoving : public BarTool {
public:
    SingleMoving(EditorDocument& document, const Configuration& config, const Settings& settings)
        : document(document), config(config), settings(settings)
    {}

    void Hover(const results::ChartMouse& mouse) override;
    void Press(const results::ChartMouse& mouse) override;
    void Drag(const results::ChartMouse& mouse) override;
    void Release(const results::ChartMouse& mouse) override;
    void Cancel() override { dragged.reset(); }
    void Paint(const results::Canvas& canvas) const override;
    Qt::CursorShape Cursor() const override;

private:
    enum class Grab { Nothing, Whole, End, Level };

    Grab GrabAt(const results::ChartMouse& mouse) const;
    TimeTableLine MovedTo(const results::ChartMouse& mouse) const;
    void ShowStatus(const TimeTableLine& shown);

    EditorDocument& document;
    const Configuration& config;
    const Settings& settings;
    int line = NoLine;
    Grab grab = Grab::Nothing;
    QPointF pressedAt;
    int revision = 0;
    std::optional<TimeTableLine> dragged;
};

/// One drag marks a range of positions; a second one, from inside it, moves its lines by one amount.
class MultiMoving : public BarTool {
public:
    MultiMoving(EditorDocument& document, const Configuration& config, Operator& user)
        : document(document), config(config), user(user)
    {}

    void Hover(const results::ChartMouse& mouse) override;
    void Press(const results::ChartMouse& mouse) override;
    void Drag(const results::ChartMouse& mouse) override;
    void Release(const results::ChartMouse& mouse) override;
    /// Also drops the selection.
    void Cancel() override { state = State::Idle; }
    void Paint(const results::Canvas& canvas) const override;
    Qt::CursorShape Cursor() const override;

private:
    enum class State { Idle, Pressed, Marking, Selected, Moving };

    bool InGroup(const TimeTableLine& line) const { return line.Position >= groupLeft && line.Position <= groupRight; }
    void Select();

    EditorDocument& document;
    const Configuration& config;
    Operator& user;
    State state = State::Idle;
    bool overGroup = false;
    QPointF pressedPixel;
    float pressedAt = 0;
    float groupLeft = 0, groupRight = 0;
    float offset = 0;
    int revision = 0;
};

} // namespace dv::editor
