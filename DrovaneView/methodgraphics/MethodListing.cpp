#include "methodgraphics/MethodListing.h"

#include "methodgraphics/ListingPages.h"

namespace dv::methodgraphics {
namespace {

constexpr PageFrame Frame;

double Fraction(int thousandths)
{
    return thousandths / 1000.0;
}

/// Where a section's title begins.
double TitlePlace(SectionKind kind)
{
    switch (kind) {
    case SectionKind::TimeTable: return 0.44;
    case SectionKind::CheckList: return 0.45;
    default: return 0.4;
    }
}

std::vector<double> HeadingPlaces(SectionKind kind)
{
    switch (kind) {
    case SectionKind::TimeTable: return {0.115, 0.156, 0.33, 0.54};
    case SectionKind::CheckList: return {0.12, 0.32};
    default: return {0.12, 0.3, 0.45, 0.65};
    }
}

void PrintHeaderBlock(Page& page, const std::vector<HeaderRow>& rows)
{
    constexpr double Top = 0.07, Bottom = 0.24, LabelX = 0.12, ColonX = 0.28, ValueX = 0.31, Room = 0.6;
    constexpr double MostOverflow = 1.3;
    for (double y = Top; const HeaderRow& row : rows) {
        PrintLabel(page, LabelX, ColonX, y, row.Label);
        page.SetFont(BodyPoints);
        // An overlong name loses its middle, because its end tells whether the file is validated.
        const QString value = QFontMetricsF(page.Painter().font())
                                  .elidedText(row.Value, Qt::ElideMiddle, Room * MostOverflow * page.Size().width());
        page.PrintTextAt(Align::Left, ValueX, y, value, Qt::black, Room);
        y += RowPitch;
    }
    Frame.Rule(page, Bottom);
}

void PrintTable(Page& page, const PlacedTable& table)
{
    const ListingSection& section = *table.Section;
    page.SetFont(BodyPoints, true);
    page.PrintTextAt(Align::Left, TitlePlace(section.Kind), Fraction(table.Top), section.Title);
    Frame.Band(page, Fraction(table.Top + BandTop), Fraction(table.Top + BandBottom));
    const std::vector<double> places = HeadingPlaces(section.Kind);
    for (std::size_t column = 0; const QString& heading : section.Headings)
        page.PrintTextAt(Align::Left, places[column++], Fraction(table.Top + HeadingsTop), heading);

    const PrintedColumns columns = ColumnsOf(page, section.Kind);
    for (const PlacedRow& row : table.Rows)
        columns.PrintCells(Fraction(row.Top), row.Cells);
    columns.PrintDividers(Fraction(table.Top + BandTop), Fraction(table.Bottom));
    for (const int rule : table.Rules)
        Frame.Rule(page, Fraction(rule));
}

} // namespace

Status PrintTimeTable(Page& page, const Listing& listing, const Letterhead& letterhead)
{
    const std::vector<ListingPage> pages = BreakIntoPages(page, listing);
    for (const ListingPage& tables : pages) {
        if (&tables != &pages.front())
            page.NewPage();
        if (const Status framed = PrintFrame(page, Frame, letterhead, "Time Control File"); !framed)
            return framed;
        PrintHeaderBlock(page, listing.Header);
        for (const PlacedTable& table : tables)
            PrintTable(page, table);
        PrintFooter(page, Frame, &tables == &pages.back() ? Footer::EndOfDocument : Footer::MoreFollows);
    }
    return {};
}

} // namespace dv::methodgraphics
