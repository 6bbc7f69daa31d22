#include "acquisition/ui/ChannelButtons.h"

#include "common/ui/KeyedToolbar.h"

namespace dv::acquisition {
namespace {

QIcon ChannelIcon(int channel, const QColor& colour)
{
    constexpr int Side = 24;
    QIcon icon;
    for (const int density : {1, 2, 3}) {
        QPixmap picture(Side * density, Side * density);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(density, density);
        QFont font = QApplication::font();
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QApplication::palette().windowText().color());
        painter.drawText(QRect(0, 0, Side, 17), Qt::AlignCenter, QString::number(channel));
        painter.setPen(QPen(Qt::gray, 0.5));
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(2, 18, Side - 4, 4.5), 1.5, 1.5);
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

void ChannelButtons::AddTo(KeyedToolbar& toolbar, const QString& key, const QString& userKey,
                           std::function<bool(int)> isPressed, std::function<void(int, bool)> clicked)
{
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        buttons[channel] = toolbar.AddCheck(
            {.Key = channel == UserChannelNumber ? userKey : key + QString::number(channel)},
            [=] { return isPressed(channel); }, [=](bool on) { clicked(channel, on); });
        buttons[channel]->setVisible(false);
    }
}

void ChannelButtons::Show(const Configuration& config, const std::function<std::optional<QString>(int)>& toolTipOf)
{
    for (int channel = 1; channel <= MaxChannels; ++channel) {
        const std::optional<QString> toolTip = toolTipOf(channel);
        buttons[channel]->setVisible(toolTip.has_value());
        if (!toolTip)
            continue;
        buttons[channel]->setToolTip(*toolTip);
        buttons[channel]->setText(QString(*toolTip).replace("&", "&&"));
        const QColor& colour = config.ChannelTable[channel].CurrentColor;
        if (std::exchange(colours[channel], colour) != colour)
            buttons[channel]->setIcon(ChannelIcon(channel, colour));
    }
}

} // namespace dv::acquisition
