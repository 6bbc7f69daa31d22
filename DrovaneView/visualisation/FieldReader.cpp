#include "visualisation/FieldReader.h"

#include "common/Limits.h"
#include "common/Text.h"

namespace dv::visualisation {

FieldReader::FieldReader(QByteArrayView bytes) : text(FromBytes(bytes).replace("\r\n", "\n").replace('\r', '\n')) {}

QString FieldReader::Text()
{
    if (position >= text.size())
        Fail("The file ends too early");
    if (!outcome)
        return {};

    while (position < text.size() && text[position] == ' ')
        ++position;
    fieldStart = position;
    if (position == text.size() || text[position] != '"')
        return TakeUpToSeparator();

    const qsizetype closing = text.indexOf('"', position + 1);
    if (closing < 0) {
        Fail("A closing quote is missing");
        return {};
    }
    const QString quoted = text.mid(position + 1, closing - position - 1);
    position = closing + 1;
    TakeUpToSeparator();
    return quoted;
}

int FieldReader::Number(int lowest, int highest)
{
    bool isNumber = false;
    const int number = Text().toInt(&isNumber);
    if (!isNumber || !InRange(number, lowest, highest))
        Fail(QString("A number from %1 to %2 is expected").arg(lowest).arg(highest));
    return outcome ? number : 0;
}

void FieldReader::Fail(const QString& description)
{
    if (outcome)
        outcome = FailureOf("Line " + QString::number(text.left(fieldStart).count('\n') + 1) + ": " + description);
}

bool FieldReader::AtEnd() const
{
    return !outcome || QStringView(text).mid(position).trimmed().isEmpty();
}

QString FieldReader::TakeUpToSeparator()
{
    const qsizetype start = position;
    while (position < text.size() && text[position] != ',' && text[position] != '\n')
        ++position;
    return text.mid(start, position++ - start);
}

} // namespace dv::visualisation
