#include "common/PageFurniture.h"

#include "common/Text.h"

namespace dv {
namespace {

constexpr QColor LightGrey{224, 224, 224};
constexpr double TitlePoints = 16, SmallestPoints = 6, PointStep = 0.5;

QRectF StripCell(const PageFrame& frame, double left, double right)
{
    constexpr double Across = 0.003, Down = 0.001;
    return {QPointF(left + Across, frame.Top + Down), QPointF(right - Across, frame.StripBottom() - Down)};
}

} // namespace

void PageFrame::Band(Page& page, double top, double bottom) const
{
    page.Fill(Left, top, Right, bottom, LightGrey);
    page.Frame(Left, top, Right, bottom);
}

Status PrintFrame(Page& page, const PageFrame& frame, const Letterhead& letterhead, const QString& title)
{
    page.Frame(frame.Left, frame.Top, frame.Right, frame.Bottom);
    frame.Rule(page, frame.StripBottom());
    for (const double x : {frame.TitleLeft, frame.TitleRight})
        page.Line(x, frame.Top, x, frame.StripBottom());
    const QRectF dateCell = StripCell(frame, frame.Left + frame.DateInset, frame.TitleLeft);
    const double dateX = frame.Left + frame.DateInset;
    page.SetFont(BodyPoints, true);
    page.PrintTextAt(Align::Left, dateX, dateCell.center().y() - page.TextHeight() / 2,
                     FormatDateEnglish(letterhead.Today, "dddd, dd.mm.yyyy"), Qt::black, dateCell.right() - dateX);
    const Span titleSpan = frame.TitleSpan();
    PrintInCell(page, StripCell(frame, titleSpan.From, titleSpan.To), Align::Centre, title, TitlePoints, true);
    return page.PrintLogo(StripCell(frame, frame.TitleRight, frame.Right), letterhead.LogoFile, letterhead.Company);
}

void PrintFooter(Page& page, const PageFrame& frame, Footer footer)
{
    frame.Rule(page, BodyBottom);
    const QString number = "Page " + QString::number(page.Number());
    const Span numberSpan = frame.NumberSpan();
    PrintInCell(page, {QPointF(numberSpan.From, BodyBottom), QPointF(numberSpan.To, frame.Bottom)}, Align::Centre,
                footer == Footer::EndOfDocument ? number + "   ( End of Document )" : number, BodyPoints);
}

void PrintInCell(Page& page, const QRectF& cell, Align align, const QString& text, double points, bool bold)
{
    QStringList lines;
    qsizetype room = 1;
    for (double size = points; size >= SmallestPoints && (lines.isEmpty() || lines.size() > room); size -= PointStep) {
        page.SetFont(size, bold);
        lines = page.TextWidth(text) <= cell.width() ? QStringList{text} : page.Wrap(text, cell.width());
        room = std::max<qsizetype>(1, static_cast<qsizetype>(cell.height() / page.TextHeight()));
    }
    if (lines.size() > room)
        lines = lines.first(room - 1) << lines.sliced(room - 1).join(' ');

    const bool centred = align == Align::Centre;
    double y = centred ? cell.center().y() - static_cast<double>(lines.size()) * page.TextHeight() / 2 : cell.top();
    for (const QString& line : lines) {
        page.PrintTextAt(align, centred ? cell.center().x() : cell.left(), y, line, Qt::black, cell.width());
        y += page.TextHeight();
    }
}

void PrintLabel(Page& page, double x, double colonX, double y, const QString& label)
{
    constexpr double Baseline = 0.8, Gap = 0.002;
    page.SetFont(BodyPoints, true);
    page.PrintTextAt(Align::Left, x, y, label, Qt::black, colonX - x);
    const double leaderStart = x + page.TextWidth(label), leaderY = y + Baseline * page.TextHeight();
    if (leaderStart < colonX - Gap)
        page.Line(leaderStart, leaderY, colonX - Gap, leaderY);
    page.PrintTextAt(Align::Left, colonX, y, ":");
}

} // namespace dv
