#pragma once

#include "formats/Date.h"
#include "formats/Files.h"
#include "formats/Numbers.h"
#include "formats/Text.h"

#include <QByteArray>
#include <QColor>
#include <QString>

/// The texts, numbers and colours of `formats` as Qt's types.
namespace dv {

using formats::CheckedRound;
using formats::Date;
using formats::RoundToWhole;

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A record's text without its padding. The other way is `record.Name = text.toStdString()`.
template <std::size_t Length>
QString ToQString(const formats::FixedText<Length>& text)
{
    return ToQString(text.Text());
}

inline formats::Path ToPath(const QString& path)
{
    return path.toStdString();
}

inline Failure FailureOf(const QString& description)
{
    return {description.toStdString()};
}

/// Text to and from the Windows-1252 bytes of files and wires.
QByteArray ToBytes(const QString& text);
QString FromBytes(QByteArrayView bytes);

/// Drops blanks only, where QString::trimmed would also take CR and LF.
QString Trim(const QString& text);
QString TrimNul(const QString& text);

/// For what goes into the error log, the daily log and the audit trail: CR LF, CR and LF each become a blank, so that
/// no instrument's answer, file name or typed text passes for a line of its own.
QString OnOneLine(QString text);

template <class Number>
QString FormatInvariant(Number value, std::string_view pattern = {})
{
    return ToQString(formats::FormatInvariant(value, pattern));
}

QString RegionalDecimalPoint();

/// As FormatInvariant, with the decimal separator of the user's region: for what only a person reads.
template <class Number>
QString FormatRegional(Number value, std::string_view pattern = {})
{
    return FormatInvariant(value, pattern).replace('.', RegionalDecimalPoint());
}

float ParseNumber(const QString& text);
QString FormatDateEnglish(Date date, std::string_view pattern);

/// Files hold a colour as a number with red in the lowest byte.
QColor FromStoredColour(std::int32_t stored);
std::int32_t ToStoredColour(const QColor& colour);

/// Files hold screen lengths in twips.
inline constexpr int TwipsPerPixel = 15;

} // namespace dv
