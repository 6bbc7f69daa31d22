#include "setup/ChannelChanges.h"

#include "common/Text.h"

namespace dv::setup {
namespace {

QString Shown(const QString& text)
{
    return '"' + text + '"';
}

QString Shown(float value)
{
    return FormatInvariant(value);
}

QString Shown(bool on)
{
    return on ? "on" : "off";
}

QString Shown(const QColor& colour)
{
    return colour.name();
}

} // namespace

QStringList ChannelChanges(int channel, const ChannelProperties& before, const ChannelProperties& after)
{
    QStringList lines;
    const auto note = [&](const char* label, auto field) {
        if (before.*field != after.*field)
            lines += QString("Channel %1: %2 changed from %3 to %4.")
                         .arg(channel)
                         .arg(QString(label), Shown(before.*field), Shown(after.*field));
    };
    note("Name", &ChannelProperties::Name);
    note("Auto Scaling", &ChannelProperties::AutoScaling);
    note("Y-Maximum", &ChannelProperties::YMax);
    note("Y-Minimum", &ChannelProperties::YMin);
    note("Offset", &ChannelProperties::Offset);
    note("Factor", &ChannelProperties::Factor);
    note("Dimension", &ChannelProperties::Dimension);
    note("Current colour", &ChannelProperties::CurrentColor);
    note("Last colour", &ChannelProperties::LastColor);
    note("Printer colour", &ChannelProperties::PrinterColor);
    return lines;
}

} // namespace dv::setup
