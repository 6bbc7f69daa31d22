#pragma once

#include "common/Page.h"
#include "formats/Date.h"

#include <algorithm>
#include <optional>

/// What the framed printouts have in common. Positions are fractions of the sheet, as for `Page`.
namespace dv {

inline constexpr double BodyPoints = 9, HeadingPoints = 12;
/// The distance of two rows of text on an upright sheet.
inline constexpr double RowPitch = 0.015;
/// The rule that closes the body of a page, above the footer.
inline constexpr double BodyBottom = 0.9;

/// A stretch of the sheet's width.
struct Span {
    double From = 0, To = 0;
};

/// The frame of a page, with a strip of three cells at its top: date, title and logo. As it stands it is upright.
struct PageFrame {
    double Left = 0.1, Top = 0.02, Right = 0.92, Bottom = 0.93;
    double TitleLeft = 0.3, TitleRight = 0.72;
    double StripHeight = 0.04;
    /// From the frame's left edge to the date, which begins there.
    double DateInset = 0.02;
    /// Where the titles and the page number are centred, if not in the middle of their cells.
    std::optional<double> TitleCentre, NumberCentre;

    constexpr double Centre() const { return (Left + Right) / 2; }
    /// The title cell, narrowed alike on both sides to centre on `TitleCentre`.
    constexpr Span TitleSpan() const { return CentredIn({TitleLeft, TitleRight}, TitleCentre); }
    /// The same for the page number, between the frame's sides.
    constexpr Span NumberSpan() const { return CentredIn({Left, Right}, NumberCentre); }
    constexpr double StripBottom() const { return Top + StripHeight; }
    void Rule(Page& page, double y) const { page.Line(Left, y, Right, y); }
    /// A light grey box with an outline, over the frame's whole width.
    void Band(Page& page, double top, double bottom) const;

private:
    static constexpr Span CentredIn(Span cell, std::optional<double> centre)
    {
        if (!centre)
            return cell;
        const double half = std::min(*centre - cell.From, cell.To - *centre);
        return {*centre - half, *centre + half};
    }
};

/// What stands in the outer cells of the strip.
struct Letterhead {
    formats::Date Today;
    /// Without such a file the company's name is printed.
    QString LogoFile;
    CompanySettings Company;
};

/// The frame and its strip. Fails for a logo that is no picture.
Status PrintFrame(Page& page, const PageFrame& frame, const Letterhead& letterhead, const QString& title);

enum class Footer { MoreFollows, EndOfDocument };

/// The rule at `BodyBottom` and the page number below it.
void PrintFooter(Page& page, const PageFrame& frame, Footer footer);

/// A text that is set smaller, and in more lines, until it fits its cell; only one that would become unreadable is cut.
/// It stands in the cell's middle, or with `Align::Left` at its top left.
void PrintInCell(Page& page, const QRectF& cell, Align align, const QString& text, double points, bool bold = false);

/// A bold label from `x` on, with a leader line up to a colon.
void PrintLabel(Page& page, double x, double colonX, double y, const QString& label);

} // namespace dv
