#pragma once

#include "common/PageFurniture.h"
#include "common/Text.h"

namespace dv::setup {

/// Where the parts of an item line stand, as fractions of the sheet.
struct ItemColumns {
    double Label = 0.12;
    double LeaderEnd = 0.32;
    /// The value must end here.
    double ValueEnd = 0.915;
    /// Of the leader line, below the line's top.
    double LeaderDrop = 0.012;
};

/// The pages of the configuration report: header, foot, section bands and item lines, placed by a line counter.
/// A text whose line lies below `LastLine` begins a new page.
class ReportSheet {
public:
    static constexpr int LastLine = 58;
    /// Where a list goes on after a page break.
    static constexpr int FirstListLine = 5;

    /// Prints the first page's header.
    ReportSheet(Page& page, Date today, QString logoFile, const CompanySettings& company);

    int Line = 0;

    /// The band stands two lines further down, and the counter `advance` lines below its top.
    void SectionBand(const QString& heading, double x, int advance);
    /// Only a value that is far too long for its line moves the counter.
    void Item(const QString& label, const QString& value, const ItemColumns& columns = {});
    void NextItem(const QString& label, const QString& value, const ItemColumns& columns = {});
    void Text(double x, const QString& text, bool bold);

    /// Before a section: a new page when the counter is above the threshold.
    void RoomTest(int threshold);
    /// After an entry of a list that advances before each entry.
    void BreakAfterLastLine();
    void PageBreak(int restartLine);
    /// Ends the document, and tells whether its logo could be printed.
    Status Finish();

private:
    void Header();
    void KeepAboveFoot();
    double Top() const;

    Page& page;
    Letterhead letterhead;
    Status logoStatus;
};

} // namespace dv::setup
