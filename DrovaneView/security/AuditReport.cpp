#include "security/AuditReport.h"

#include "common/Paths.h"
#include "common/PrintedColumns.h"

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

constexpr PageFrame Frame;
constexpr double Indent = 0.01, HalfRow = 0.008, BandHeight = 0.025;
/// The summary stands on the first row below the strip, the band of headings below it.
constexpr double SummaryTop = Frame.StripBottom() + HalfRow, TableTop = SummaryTop + 1.5 * RowPitch;
/// The row above the footer is for the name of who printed it.
constexpr double PrintedByTop = BodyBottom - RowPitch, RowsEnd = PrintedByTop - HalfRow;

std::vector<PrintedColumn> Columns()
{
    constexpr std::array<std::pair<double, double>, Event + 1> Places{
        {{0.11, 0.16}, {0.17, 0.255}, {0.265, 0.33}, {0.34, 0.47}, {0.48, Frame.Right - Indent}}};
    std::vector<PrintedColumn> columns;
    for (int column = Number; column <= Event; ++column)
        columns.push_back({AuditColumns[column], Places[column].first, Places[column].second});
    return columns;
}

/// The entries as a table in the page frame, with its headings on every page.
class AuditPrintout {
public:
    AuditPrintout(Page& page, const Letterhead& letterhead, QString summary, QString printedBy)
        : page(page), letterhead(letterhead), summary(std::move(summary)), printedBy(std::move(printedBy)),
          columns(page, Frame.Left, Columns())
    {
        BeginPage();
    }

    void PrintEntry(const UsersFile& file, int index)
    {
        QStringList cells;
        for (int column = Number; column <= Event; ++column)
            cells << AuditCell(file, index, column);
        const double height = columns.RowsFor(cells) * RowPitch;
        if (y + height > RowsEnd && y > FirstRowTop()) {
            EndPage(Footer::MoreFollows);
            page.NewPage();
            BeginPage();
        }
        columns.PrintCells(y, cells);
        y += height;
    }

    Status Finish()
    {
        EndPage(Footer::EndOfDocument);
        return framed;
    }

private:
    static constexpr double FirstRowTop() { return TableTop + BandHeight + HalfRow / 2; }

    void BeginPage()
    {
        if (const Status status = PrintFrame(page, Frame, letterhead, ExeName() + " Audit Trail"); !status && framed)
            framed = status;
        page.SetFont(BodyPoints);
        page.PrintTextAt(Align::Right, Frame.Right - Indent, SummaryTop, summary);
        Frame.Band(page, TableTop, TableTop + BandHeight);
        columns.PrintHeadings(TableTop + HalfRow);
        y = FirstRowTop();
    }

    void EndPage(Footer footer)
    {
        const double bottom = std::min(y + HalfRow / 2, RowsEnd);
        columns.PrintDividers(TableTop, bottom);
        Frame.Rule(page, bottom);
        page.SetFont(BodyPoints);
        page.PrintTextAt(Align::Left, Frame.Left + Indent, PrintedByTop, printedBy, Qt::black,
                         Frame.Right - Frame.Left - 2 * Indent);
        PrintFooter(page, Frame, footer);
    }

    Page& page;
    const Letterhead& letterhead;
    QString summary;
    QString printedBy;
    PrintedColumns columns;
    Status framed;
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

Status PrintAuditTrail(const UsersFile& file, const AuditSelection& entries, const QString& printedBy,
                       const Letterhead& letterhead, Printer& printer)
{
    const auto paint = [&](Page& page) {
        AuditPrintout printout(page, letterhead, QString("%1 of %2 entries").arg(entries.size()).arg(file.EntryCount()),
                               "Printed by " + printedBy + " on " +
                                   FormatDateEnglish(letterhead.Today, "dddd, dd.mm.yyyy hh:mm"));
        for (const int index : entries)
            printout.PrintEntry(file, index);
        return printout.Finish();
    };
    return printer.Print({"Audit Trail", paint});
}

} // namespace dv::security
