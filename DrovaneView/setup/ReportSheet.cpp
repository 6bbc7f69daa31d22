#include "setup/ReportSheet.h"

#include "common/Paths.h"
#include "common/Text.h"

namespace dv::setup {
namespace {

constexpr double LineStep = 0.015;
constexpr double Left = 0.10, Right = 0.92;
constexpr double HeaderTop = 0.02, HeaderBottom = 0.06, FootTop = 0.90, FootBottom = 0.93;
constexpr double TitleCellLeft = 0.30, LogoCellLeft = 0.72, TitleCentre = 0.51;
constexpr double ColonAfterLeader = 0.005, ValueAfterLeader = 0.03;
constexpr double BodyPoints = 9, HeadingPoints = 12;
/// A value is set smaller to fit its line; beyond this it is wrapped, so that nothing of it is cut.
constexpr double MostOverflow = 1.25;
constexpr int LineAboveFirstBand = 2;
constexpr QColor BandGrey{224, 224, 224};

} // namespace

ReportSheet::ReportSheet(Page& page, Date today, QString logoFile, const CompanySettings& company)
    : Line(LineAboveFirstBand), page(page), today(today), logoFile(std::move(logoFile)), company(company)
{
    Header();
}

void ReportSheet::SectionBand(const QString& heading, double x, int advance)
{
    Line += 2;
    page.Fill(Left, Top(), Right, Top() + 2 * LineStep, BandGrey);
    page.Frame(Left, Top(), Right, Top() + 2 * LineStep);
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
    Foot(0.48, {});
    Line = restartLine;
    page.NewPage();
    Header();
}

Status ReportSheet::Finish()
{
    Line += 2;
    page.Line(Left, Top(), Right, Top());
    Foot(0.42, "   ( End of Document )");
    return logoStatus;
}

void ReportSheet::Header()
{
    const QRectF logoCell(QPointF(LogoCellLeft, HeaderTop), QPointF(Right, HeaderBottom));
    logoStatus = page.PrintLogo(logoCell.adjusted(0.004, 0.002, -0.004, -0.002), logoFile, company);
    page.Frame(Left, HeaderTop, Right, FootBottom);
    page.Line(Left, HeaderBottom, Right, HeaderBottom);
    for (const double x : {TitleCellLeft, LogoCellLeft})
        page.Line(x, HeaderTop, x, HeaderBottom);
    page.SetFont(BodyPoints, true);
    page.PrintTextAt(Align::Left, 0.12, 0.035, FormatDateEnglish(today, "dddd, dd.mm.yyyy"), Qt::black, 0.175);
    page.SetFont(15, true);
    page.PrintTextAt(Align::Centre, TitleCentre, HeaderTop, ExeName);
    page.SetFont(13, true);
    page.PrintTextAt(Align::Centre, TitleCentre, 0.04, "Setup Configuration");
}

void ReportSheet::Foot(double x, const QString& suffix)
{
    page.Line(Left, FootTop, Right, FootTop);
    page.SetFont(BodyPoints);
    page.PrintTextAt(Align::Left, x, 0.91, "Page " + QString::number(page.Number()) + suffix);
}

double ReportSheet::Top() const
{
    return Line * LineStep;
}

} // namespace dv::setup
