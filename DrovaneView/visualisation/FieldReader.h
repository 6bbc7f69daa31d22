#pragma once

#include "formats/Result.h"

#include <QString>

#include <cstdint>

namespace dv::visualisation {

/// The fields of a ".vis" file or of the catalogue: a comma or a line end closes a field, and a text may stand in
/// double quotes. After the first failure every field is empty or 0.
class FieldReader {
public:
    explicit FieldReader(QByteArrayView bytes);

    QString Text();
    int Number(int lowest = INT16_MIN, int highest = INT16_MAX);

    /// Names the line of the field read last. Only the first failure is kept.
    void Fail(const QString& description);
    /// Nothing but blank lines is left, or reading has failed.
    bool AtEnd() const;
    const Status& Outcome() const { return outcome; }

private:
    QString TakeUpToSeparator();

    QString text;
    qsizetype position = 0;
    qsizetype fieldStart = 0;
    Status outcome;
};

} // namespace dv::visualisation
