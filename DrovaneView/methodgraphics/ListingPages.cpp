#include "methodgraphics/ListingPages.h"

#include "common/PageFurniture.h"

namespace dv::methodgraphics {
namespace {

constexpr int Pitch = 15, FirstTitle = 250, PageBottom = 900;
/// From a rule to the row and to the title below it.
constexpr int RuleToRow = 5, RuleToTitle = 10;

struct Spacing {
    /// The lowest top of a row, on a page that this section opens.
    int LastRow;
    /// Added above a group's first row and below its last.
    int Above, Below;
    bool KeepsGroupsWhole;
};

constexpr Spacing SpacingOf(SectionKind kind)
{
    switch (kind) {
    case SectionKind::TimeTable: return {880, 0, 0, false};
    case SectionKind::PeakWindows: return {805, 5, 5, true};
    default: return {845, 0, 10, false};
    }
}

QStringList CellsOf(const RowGroup& group, const ListingRow& row, bool named)
{
    QStringList cells = row.Cells;
    if (named && !group.Name.isEmpty())
        cells.first() = group.Name;
    return cells;
}

class PageBreaker {
public:
    explicit PageBreaker(Page& page) : page(page) {}

    void Add(const ListingSection& section)
    {
        const PrintedColumns columns = ColumnsOf(page, section.Kind);
        const int title = pages.empty() ? PageBottom : Table().Bottom + RuleToTitle;
        const int firstRow = title + BandBottom + RuleToRow + SpacingOf(section.Kind).Above;
        if (!pages.empty() && Fits(firstRow, RowsToOpen(section, section.Groups.front(), columns)))
            OpenTable(section, title);
        else
            OpenPage(section);
        for (const RowGroup& group : section.Groups)
            AddGroup(section, group, columns);
    }

    std::vector<ListingPage> pages;

private:
    PlacedTable& Table() { return pages.back().back(); }
    bool Fits(int top, int rows) const { return top + (rows - 1) * Pitch <= lastRow; }

    /// How many rows must be left on a page for the group to begin there.
    static int RowsToOpen(const ListingSection& section, const RowGroup& group, const PrintedColumns& columns)
    {
        int rows = 0;
        for (const ListingRow& row : group.Rows) {
            rows += columns.RowsFor(CellsOf(group, row, rows == 0));
            if (!SpacingOf(section.Kind).KeepsGroupsWhole)
                break;
        }
        return rows;
    }

    /// How many rows a row and those that continue it take.
    static int RowsOfLine(const RowGroup& group, std::size_t first, const PrintedColumns& columns)
    {
        int rows = columns.RowsFor(group.Rows[first].Cells);
        for (std::size_t index = first + 1; index < group.Rows.size() && group.Rows[index].Continues; ++index)
            rows += columns.RowsFor(group.Rows[index].Cells);
        return rows;
    }

    /// The rows on a page that this section opens.
    static int RowsOnFreshPage(SectionKind kind)
    {
        const Spacing spacing = SpacingOf(kind);
        return (spacing.LastRow - (FirstTitle + BandBottom + RuleToRow + spacing.Above)) / Pitch + 1;
    }

    void AddGroup(const ListingSection& section, const RowGroup& group, const PrintedColumns& columns)
    {
        const Spacing spacing = SpacingOf(section.Kind);
        if (!Table().Rows.empty() && !Fits(next + spacing.Above, RowsToOpen(section, group, columns)))
            OpenPage(section);
        next += spacing.Above;
        QString lineStart;
        for (std::size_t index = 0; index < group.Rows.size(); ++index) {
            const ListingRow& row = group.Rows[index];
            QStringList cells = CellsOf(group, row, index == 0);
            // A line that a page can hold is not parted; a longer one begins on a page of its own.
            const int wanted = row.Continues
                                   ? columns.RowsFor(cells)
                                   : std::min(RowsOfLine(group, index, columns), RowsOnFreshPage(section.Kind));
            if (!Table().Rows.empty() && !Fits(next, wanted)) {
                Table().Bottom = PageBottom;
                OpenPage(section);
                cells = CellsOf(group, row, true);
                if (row.Continues)
                    cells.first() = lineStart;
            }
            if (!row.Continues)
                lineStart = cells.first();
            Table().Rows.push_back({next, cells});
            next += columns.RowsFor(cells) * Pitch;
        }
        Table().Bottom = std::min(next + spacing.Below, PageBottom);
        Table().Rules.push_back(Table().Bottom);
        next = Table().Bottom + RuleToRow;
    }

    void OpenPage(const ListingSection& section)
    {
        pages.emplace_back();
        lastRow = SpacingOf(section.Kind).LastRow;
        OpenTable(section, FirstTitle);
    }

    void OpenTable(const ListingSection& section, int title)
    {
        pages.back().push_back({.Section = &section, .Top = title});
        next = title + BandBottom + RuleToRow;
    }

    Page& page;
    /// The top of the next row.
    int next = 0;
    int lastRow = 0;
};

} // namespace

PrintedColumns ColumnsOf(Page& page, SectionKind kind)
{
    static constexpr PageFrame Frame;
    const auto columns = [&](std::vector<PrintedColumn> list) {
        return PrintedColumns(page, Frame.Left, std::move(list));
    };
    switch (kind) {
    case SectionKind::TimeTable:
        return columns({{"", 0.14, 0.15, Align::Right},
                        {"", 0.22, 0.25, Align::Right},
                        {"", 0.27, 0.47},
                        {"", 0.49, Frame.Right}});
    case SectionKind::CheckList: return columns({{"", 0.12, 0.28}, {"", 0.32, Frame.Right}});
    case SectionKind::PeakSampling:
        return columns({{"", 0.12, 0.28}, {"", 0.3, 0.43}, {"", 0.45, 0.63}, {"", 0.65, Frame.Right}});
    default: return columns({{"", 0.13, 0.28}, {"", 0.3, Frame.Right}});
    }
}

std::vector<ListingPage> BreakIntoPages(Page& page, const Listing& listing)
{
    PageBreaker breaker(page);
    for (const ListingSection& section : listing.Sections)
        breaker.Add(section);
    return std::move(breaker.pages);
}

} // namespace dv::methodgraphics
