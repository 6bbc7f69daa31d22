#pragma once

#include <QWidget>

namespace dv::manualcontrol {

/// A bottle or the waste canister, filled to its level.
class ContainerPicture : public QWidget {
public:
    struct Look {
        QString Name;
        int Percent = 0;
        /// Marked with a red exclamation mark.
        bool Alarmed = false;

        bool operator==(const Look&) const = default;
    };

    enum class Shape { Bottle, Canister };

    explicit ContainerPicture(Shape shape);

    void Show(const Look& newLook);
    const Look& Shown() const { return look; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape;
    Look look;
};

} // namespace dv::manualcontrol
