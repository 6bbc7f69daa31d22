#include "common/ui/KeyedToolbar.h"

#include "common/ui/Look.h"

#include <QEvent>
#include <QLayout>

namespace dv {

KeyedToolbar::KeyedToolbar(const QString& name)
{
    setObjectName(name);
    setMovable(false);
    setIconSize({24, 24});
    setContextMenuPolicy(Qt::PreventContextMenu);
    layout()->setSpacing(1);
}

QAction* KeyedToolbar::Add(const Button& button, std::function<void()> clicked)
{
    QAction* action = MakeAction(button);
    connect(action, &QAction::triggered, this, [this, clicked = std::move(clicked)] {
        clicked();
        ShowState();
    });
    return action;
}

QAction* KeyedToolbar::AddCheck(const Button& button, std::function<bool()> isPressed,
                                std::function<void(bool)> clicked)
{
    QAction* action = Add(button, [isPressed, clicked = std::move(clicked)] { clicked(!isPressed()); });
    action->setCheckable(true);
    checks.emplace_back(action, std::move(isPressed));
    return action;
}

void KeyedToolbar::Follow(QWidget& window)
{
    window.installEventFilter(this);
}

void KeyedToolbar::ShowState()
{
    for (const auto& [action, isPressed] : checks)
        action->setChecked(isPressed());
}

bool KeyedToolbar::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        ShowState();
    return false;
}

QAction* KeyedToolbar::MakeAction(const Button& button)
{
    QAction* action = addAction(button.IconName.isEmpty() ? QIcon() : Icon(button.IconName), button.ToolTip);
    action->setObjectName(button.Key);
    return action;
}

} // namespace dv
