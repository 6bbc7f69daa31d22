#include "results/FileNumbers.h"

#include "common/Paths.h"
#include "common/Text.h"

#include <QDir>
#include <QRegularExpression>

namespace dv::results {

Result<int> GetNextFileNumber(const QString& resultFolder, const QString& prefix, bool numbered)
{
    const QDir folder(ResolvePath(resultFolder));
    if (!folder.exists() || !folder.isReadable())
        return Failure{"Path not found"};
    if (!numbered)
        return 1;

    // Nine digits always fit an int. The temporary files of a run in progress, perhaps of another program, hold their
    // number too: a run of the same name would take them for its own.
    const QRegularExpression numberedName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(prefix) + "([0-9]{4,9})(?:[.](?i)rfp|[(][0-9]+[)](?: [0-9]+)?[.](?i)tmp)"));
    const QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::NoSort);
    int next = 1;
    for (const QString& name : names)
        next = std::max(next, numberedName.match(name).captured(1).toInt() + 1);
    // Files are found without regard to case, so "run0007.rfp" would be overwritten as "Run0007.rfp".
    while (names.contains(prefix + FormatInvariant(next, "0000") + ".rfp", Qt::CaseInsensitive))
        ++next;
    return next;
}

} // namespace dv::results
