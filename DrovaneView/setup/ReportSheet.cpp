#include "setup/ReportSheet.h"

#include "common/Paths.h"
#include "common/Text.h"

namespace dv::setup {
namespace {

constexpr PageFrame Frame;
constexpr double ColonAfterLeader = 0.005, ValueAfterLeader = 0.03;
/// A value is set smaller to fit its line; beyond this it is wrapped, so that nothing of it is cut.
constexpr double MostOverflow = 1.25;
constexpr int LineAboveFirstBand = 2;

} // namespace

ReportSheet::ReportSheet(Page& page, Date today, QString logoFile, const CompanySettings& company)
    : Line(LineAboveFirstBand), page(page), letterhead{today, std::move(logoFile), company}
{
    Header();
}

void ReportSheet::SectionBand(const QString& heading, double x, int advance)
{
    Line += 2;
    Frame.Band(page, Top(), Top() + 2 * RowPitch);
    page.SetFont(HeadingPoints, true);
    page.PrintTextAt(Align::Left, x, Top() + 0.008, heading);
    Line += advance;
}

void ReportSheet::Item(const QString& label, const QString& value, const ItemColumns& columns)
{
    Text(columns.Label, label, true);
    const double leaderStart = columns.Label + page.TextWidth(label);
    if (leaderStart < columns.LeaderEnd)
        page.Line(leaderStart, Top() + columns.LeaderDrop, columns.LeaderEnd, Top() + columns.LeaderDrop);
    Text(columns.LeaderEnd + ColonAfterLeader, ":", true);

    const double x = columns.LeaderEnd + ValueAfterLeader, room = columns.ValueEnd - x;
    page.SetFont(BodyPoints);
    if (page.TextWidth(value) <= room * MostOverflow)
        return page.PrintTextAt(Align::Left, x, Top(), value, Qt::black, room);
    --Line;
    for (const QString& part : page.Wrap(value, room)) {
        ++Line;
        Text(x, part, false);
    }
}

void ReportSheet::NextItem(const QString& label, const QString& value, const ItemColumns& columns)
{
    ++Line;
    Item(label, value, columns);
}

void ReportSheet::Text(double x, const QString& text, bool bold)
{
    KeepAboveFoot();
    page.SetFont(BodyPoints, bold);
    page.PrintTextAt(Align::Left, x, Top(), text, Qt::black, ItemColumns().ValueEnd - x);
}

void ReportSheet::RoomTest(int threshold)
{
    if (Line > threshold)
        PageBreak(LineAboveFirstBand);
}

void ReportSheet::BreakAfterLastLine()
{
    if (Line >= LastLine)
        PageBreak(FirstListLine - 1);
}

void ReportSheet::KeepAboveFoot()
{
    if (Line > LastLine)
        PageBreak(FirstListLine);
}

void ReportSheet::PageBreak(int restartLine)
{
    PrintFooter(page, Frame, Footer::MoreFollows);
    Line = restartLine;
    page.NewPage();
    Header();
}

Status ReportSheet::Finish()
{
    Line += 2;
    Frame.Rule(page, Top());
    PrintFooter(page, Frame, Footer::EndOfDocument);
    return logoStatus;
}

void ReportSheet::Header()
{
    logoStatus = PrintFrame(page, Frame, letterhead, {});
    page.SetFont(15, true);
    page.PrintTextAt(Align::Centre, Frame.Centre(), Frame.Top, ExeName());
    page.SetFont(13, true);
    page.PrintTextAt(Align::Centre, Frame.Centre(), 0.04, "Setup Configuration");
}

double ReportSheet::Top() const
{
    return Line * RowPitch;
}

} // namespace dv::setup
