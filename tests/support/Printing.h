#pragma once

#include <QColor>
#include <QString>
#include <gmock/gmock.h>

// How GoogleTest shows Qt's types when an expectation fails.

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << testing::PrintToString(text.toStdString());
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << testing::PrintToString(bytes.toStdString());
}

inline void PrintTo(const QColor& colour, std::ostream* out)
{
    *out << colour.name().toStdString();
}

inline std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}

namespace dv::test {

/// HasSubstr for QString and QByteArray.
MATCHER_P(HasText, text, "holds " + testing::PrintToString(text))
{
    return arg.contains(text);
}

} // namespace dv::test
