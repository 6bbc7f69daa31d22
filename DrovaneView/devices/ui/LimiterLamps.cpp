#include "devices/ui/LimiterLamps.h"

#include <QPainter>

namespace dv::devices {
namespace {

constexpr int LampPitch = 9;
constexpr int LampWidth = 7;
constexpr int LampHeight = 18;
constexpr int YellowLamp = 8;

QColor ColourOf(int lamp)
{
    constexpr QColor Green{40, 190, 70}, Yellow{240, 200, 30}, Red{225, 50, 45};
    return lamp < YellowLamp ? Green : lamp == YellowLamp ? Yellow : Red;
}

} // namespace

LimiterLamps::LimiterLamps(const Limiter& limiter, QWidget* parent) : QWidget(parent), limiter(limiter)
{
    setObjectName("LimiterLED");
    setToolTip("Filling of the current fraction");
    setFixedSize(Limiter::LampCount * LampPitch, LampHeight);
    connect(&limiter, &Limiter::LampsChanged, this, [this] { update(); });
}

void LimiterLamps::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int lamp = 1; lamp <= Limiter::LampCount; ++lamp) {
        painter.fillRect((lamp - 1) * LampPitch, 0, LampWidth, LampHeight,
                         lamp <= limiter.LitLamps() ? ColourOf(lamp) : palette().mid().color());
    }
}

} // namespace dv::devices
