#include "security/AuditReport.h"

#include "common/Paths.h"

namespace dv::security {
namespace {

enum Column { Number, Day, TimeOfDay, User, Event };

QString CsvField(QString text, const QString& separator)
{
    // A spreadsheet would run a text that begins like a formula.
    if (!text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()))
        text.prepend('\'');
    if (text.contains(separator) || text.contains('"') || text.contains('\r') || text.contains('\n'))
        return '"' + text.replace("\"", "\"\"") + '"';
    return text;
}

class AuditPrintout {
public:
    AuditPrintout(Page& page, QString summary, QString footer)
        : page(page), summary(std::move(summary)), footer(std::move(footer))
    {
        BeginPage();
    }

    void PrintEntry(const UsersFile& file, int index)
    {
        std::vector<QStringList> cells;
        qsizetype lineCount = 1;
        for (int column = Number; column <= Event; ++column) {
            cells.push_back(page.Wrap(AuditCell(file, index, column), Edges[column + 1] - Edges[column] - Gap));
            lineCount = std::max(lineCount, cells.back().size());
        }
        const double height = static_cast<double>(lineCount) * page.TextHeight() + Leading;
        if (y + height > Bottom) {
            page.NewPage();
            BeginPage();
        }
        for (int column = Number; column <= Event; ++column) {
            for (int line = 0; line < cells[column].size(); ++line)
                page.PrintTextAt(Align::Left, Edges[column], y + line * page.TextHeight(), cells[column][line]);
        }
        y += height;
    }

private:
    /// The left edge of each column, and the right edge of the last.
    static constexpr std::array Edges{0.08, 0.15, 0.24, 0.315, 0.455, 0.94};
    static constexpr double Gap = 0.008;
    static constexpr double Leading = 0.003;
    static constexpr double TitleTop = 0.045;
    static constexpr double SummaryTop = 0.052;
    static constexpr double HeadingsTop = 0.085;
    static constexpr double Bottom = 0.94;
    static constexpr double TitlePoints = 14;
    static constexpr double TextPoints = 8;

    void BeginPage()
    {
        page.SetFont(TitlePoints, true);
        page.PrintTextAt(Align::Left, Edges.front(), TitleTop, ExeName + " Audit Trail");
        page.SetFont(TextPoints, true);
        for (int column = Number; column <= Event; ++column)
            page.PrintTextAt(Align::Left, Edges[column], HeadingsTop, AuditColumns[column]);
        y = HeadingsTop + page.TextHeight() + Leading;
        page.Line(Edges.front(), y, Edges.back(), y);
        y += Leading;

        page.SetFont(TextPoints);
        page.PrintTextAt(Align::Right, Edges.back(), SummaryTop, summary);
        page.Line(Edges.front(), Bottom, Edges.back(), Bottom);
        page.PrintTextAt(Align::Left, Edges.front(), Bottom + Leading, footer);
        page.PrintTextAt(Align::Right, Edges.back(), Bottom + Leading, QString("Page %1").arg(page.Number()));
    }

    Page& page;
    QString summary;
    QString footer;
    double y = 0;
};

} // namespace

QString AuditCell(const UsersFile& file, int index, int column)
{
    const AuditEntry& entry = file.Entry(index);
    switch (column) {
    case Number: return QString::number(index + 1);
    case Day: return FormatDateEnglish(entry.Time, "dd.mm.yyyy");
    case TimeOfDay: return FormatDateEnglish(entry.Time, "hh:mm:ss");
    case User: return ToQString(entry.UserName);
    default: return ToQString(entry.Text);
    }
}

Status ExportAuditTrail(const UsersFile& file, const AuditSelection& entries, const QString& separator,
                        const QString& path)
{
    QString text = AuditColumns.join(separator) + "\r\n";
    for (const int index : entries) {
        for (int column = Number; column <= Event; ++column)
            text += CsvField(AuditCell(file, index, column), separator) + (column == Event ? "\r\n" : separator);
    }
    return formats::ReplaceFile(ToPath(path), ToBytes(text).toStdString());
}

Status PrintAuditTrail(const UsersFile& file, const AuditSelection& entries, const QString& printedBy, Date now,
                       Printer& printer)
{
    const auto paint = [&](Page& page) -> Status {
        AuditPrintout printout(page, QString("%1 of %2 entries").arg(entries.size()).arg(file.EntryCount()),
                               "Printed by " + printedBy + " on " + FormatDateEnglish(now, "dddd, dd.mm.yyyy hh:mm"));
        for (const int index : entries)
            printout.PrintEntry(file, index);
        return {};
    };
    return printer.Print({"Audit Trail", paint});
}

} // namespace dv::security
