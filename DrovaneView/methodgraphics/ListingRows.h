#pragma once

#include "method/Method.h"

#include <QStringList>

namespace dv {
struct Configuration;
struct Settings;
} // namespace dv

/// What the listing of a method says, before it is laid out.
namespace dv::methodgraphics {

struct ListingRow {
    QStringList Cells;
    /// It belongs to the row above and stays on that row's page when a page can hold them both. Where it cannot, the
    /// row that opens the next page carries the first cell of the row it belongs to.
    bool Continues = false;
};

/// Rows that a rule closes.
struct RowGroup {
    /// If there is one, it fills the first cell of the group's first row on each page.
    QString Name;
    std::vector<ListingRow> Rows;
};

enum class SectionKind { TimeTable, CheckList, PeakSampling, PeakWindows };

struct ListingSection {
    SectionKind Kind;
    QString Title;
    QStringList Headings;
    std::vector<RowGroup> Groups;
};

struct HeaderRow {
    QString Label, Value;
};

struct Listing {
    /// Repeated on every page.
    std::vector<HeaderRow> Header;
    /// The time table, even an empty one, and those of the others that have rows.
    std::vector<ListingSection> Sections;
};

/// A `modified` method is no longer the file that was validated, and is not called so.
Listing ListMethod(const formats::Method& listed, const QString& fileTitle, bool modified, const Configuration& config,
                   const Settings& settings);

} // namespace dv::methodgraphics
