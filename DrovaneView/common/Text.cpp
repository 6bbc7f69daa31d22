#include "common/Text.h"

#include <QLocale>

namespace dv {

QByteArray ToBytes(const QString& text)
{
    return QByteArray::fromStdString(formats::ToWindows1252(text.toStdString()));
}

QString FromBytes(QByteArrayView bytes)
{
    return ToQString(formats::FromWindows1252({bytes.data(), static_cast<std::size_t>(bytes.size())}));
}

QString RegionalDecimalPoint()
{
    return QLocale().decimalPoint();
}

QString Trim(const QString& text)
{
    return ToQString(formats::Trim(text.toStdString()));
}

QString TrimNul(const QString& text)
{
    return ToQString(formats::TrimNul(text.toStdString()));
}

QString OnOneLine(QString text)
{
    return text.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
}

float ParseNumber(const QString& text)
{
    return formats::ParseNumber(text.toStdString());
}

QString FormatDateEnglish(Date date, std::string_view pattern)
{
    return ToQString(formats::FormatDate(date, pattern));
}

QColor FromStoredColour(std::int32_t stored)
{
    return {stored & 0xFF, stored >> 8 & 0xFF, stored >> 16 & 0xFF};
}

std::int32_t ToStoredColour(const QColor& colour)
{
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

} // namespace dv
