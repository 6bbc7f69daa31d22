#include "method/ResultNaming.h"

#include "common/Text.h"

namespace dv::method {
namespace {

constexpr int ExtensionLength = 4;

QString PartText(ResultNamePart part, const TimeTableHeader& header, const NameSources& sources)
{
    switch (part) {
    case ResultNamePart::UserDefinedName: return ToQString(header.ResultFileNaming.UserDefinedName);
    case ResultNamePart::Username: return Trim(sources.UserName);
    case ResultNamePart::Author: return ToQString(header.Author);
    case ResultNamePart::TimeControlFile: {
        const QString title = Trim(sources.Title);
        return title.size() > ExtensionLength ? title.chopped(ExtensionLength) : QString();
    }
    case ResultNamePart::SampleIdentifier: return ToQString(header.SampleInfo);
    case ResultNamePart::VialAndInjection:
        return "Vial" + FormatInvariant(sources.Vial, "000") + "_Inj" + QString::number(sources.Injection);
    case ResultNamePart::CurrentDate: return FormatDateEnglish(sources.Now, "dd.mm.yyyy");
    case ResultNamePart::CurrentTime:
        return FormatDateEnglish(sources.Now, "hh") + "h" + FormatDateEnglish(sources.Now, "nn") + "min";
    }
    return {};
}

} // namespace

QString ResultNameStem(const TimeTableHeader& header, const NameSources& sources)
{
    QString name;
    for (const std::int16_t part : header.ResultFileNaming.UsedParts())
        name += PartText(static_cast<ResultNamePart>(part), header, sources) + "_";
    if (!header.ResultFileNaming.AutoIncrement)
        name.chop(1);
    // A typed line break or tab would reach the file system and the audit trail.
    for (QChar& character : name) {
        if (character == '/' || character == '\\' || character.category() == QChar::Other_Control)
            character = '_';
    }
    return name;
}

QString PreviewResultName(const TimeTableHeader& header, NameSources sources)
{
    sources.Vial = sources.Injection = 1;
    return ResultNameStem(header, sources) + (header.ResultFileNaming.AutoIncrement ? "0001" : "");
}

} // namespace dv::method
