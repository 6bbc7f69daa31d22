#pragma once

#include "common/PrintedColumns.h"
#include "methodgraphics/ListingRows.h"

/// Where the rows of a listing go. Heights are whole thousandths of the sheet, so that no rounding decides a break.
namespace dv::methodgraphics {

/// From the top of a section's title to the edges of its grey band and to the headings in it.
inline constexpr int BandTop = 20, BandBottom = 50, HeadingsTop = 30;

struct PlacedRow {
    int Top = 0;
    QStringList Cells;
};

/// As much of a section as stands on one page.
struct PlacedTable {
    /// Points into the listing.
    const ListingSection* Section = nullptr;
    /// Of its title.
    int Top = 0;
    /// Where its dividers end.
    int Bottom = 0;
    std::vector<PlacedRow> Rows;
    std::vector<int> Rules;
};

using ListingPage = std::vector<PlacedTable>;

PrintedColumns ColumnsOf(Page& page, SectionKind kind);

/// At least one page. `page` only measures the texts: one that is too long for its column takes several rows.
std::vector<ListingPage> BreakIntoPages(Page& page, const Listing& listing);

} // namespace dv::methodgraphics
