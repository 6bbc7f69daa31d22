#pragma once

#include <QToolBar>

#include <functional>
#include <vector>

namespace dv {

/// A window's own toolbar. Each action is named after its key, and a check button only ever shows what its model says,
/// so one whose click is refused springs back.
class KeyedToolbar : public QToolBar {
public:
    struct Button {
        QString Key;
        QString ToolTip;
        /// A name for `Icon`.
        QString IconName;
    };

    explicit KeyedToolbar(const QString& name);

    QAction* Add(const Button& button, std::function<void()> clicked);
    /// `clicked` is told which state the operator asks for.
    QAction* AddCheck(const Button& button, std::function<bool()> isPressed, std::function<void(bool)> clicked);
    /// From now on the buttons are brought up to date whenever this window opens or closes.
    void Follow(QWidget& window);

    /// Brings the buttons up to date; that happens by itself after each click.
    virtual void ShowState();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* MakeAction(const Button& button);

    std::vector<std::pair<QAction*, std::function<bool()>>> checks;
};

} // namespace dv
