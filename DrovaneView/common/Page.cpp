#include "common/Page.h"

#include "common/Paths.h"

#include <QTextLayout>

namespace dv {
namespace {

/// How far a text is shrunk before it is cut.
constexpr double SmallestScale = 0.75;

} // namespace

Page::Page(QPagedPaintDevice& device, QPageLayout::Orientation orientation) : device(device)
{
    QPageLayout layout = device.pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins({});
    layout.setOrientation(orientation);
    device.setPageLayout(layout);
    if (!painter.begin(&device))
        return;
    painter.scale(double(device.logicalDpiX()) / TwipsPerInch, double(device.logicalDpiY()) / TwipsPerInch);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    SetFont(9);
}

void Page::NewPage(QPageLayout::Orientation orientation)
{
    device.setPageOrientation(orientation);
    device.newPage();
    ++number;
}

void Page::SetFont(double points, bool bold, bool italic, const QString& family)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(std::max(1, qRound(points * TwipsPerPoint)));
    font.setBold(bold);
    font.setItalic(italic);
    painter.setFont(font);
}

void Page::PrintTextAt(Align align, double x, double y, const QString& text, const QColor& colour, double maxWidth)
{
    const QFontMetricsF metrics(painter.font());
    const double room = maxWidth * Size().width();
    QString line = text;
    for (QChar& character : line)
        character = character.isSpace() ? QChar(' ') : character;
    line = metrics.elidedText(line, Qt::ElideRight, room / SmallestScale);
    const double width = metrics.horizontalAdvance(line);
    const double scale = width > room ? room / width : 1;

    painter.save();
    painter.setPen(colour);
    painter.translate(InTwips(x, y) + QPointF(0, metrics.ascent()));
    painter.scale(scale, scale);
    painter.drawText(QPointF(align == Align::Left ? 0 : align == Align::Right ? -width : -width / 2, 0), line);
    painter.restore();
}

void Page::PrintRotatedText(double x, double y, double degrees, const QString& text, const QColor& colour)
{
    painter.save();
    painter.translate(InTwips(x, y));
    painter.rotate(-degrees);
    PrintTextAt(Align::Left, 0, 0, text, colour);
    painter.restore();
}

double Page::TextWidth(const QString& text) const
{
    return QFontMetricsF(painter.font()).horizontalAdvance(text) / Size().width();
}

double Page::TextHeight() const
{
    return QFontMetricsF(painter.font()).height() / Size().height();
}

QStringList Page::Wrap(const QString& text, double width) const
{
    QTextLayout layout(text.simplified(), painter.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width * Size().width());
        lines += layout.text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void Page::Line(double x1, double y1, double x2, double y2, const QColor& colour)
{
    painter.setPen(QPen(colour, ThinLine));
    painter.drawLine(InTwips(x1, y1), InTwips(x2, y2));
}

void Page::Frame(double x1, double y1, double x2, double y2, const QColor& colour)
{
    painter.setPen(QPen(colour, ThinLine, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(InTwips(x1, y1, x2, y2));
}

void Page::Fill(double x1, double y1, double x2, double y2, const QColor& colour)
{
    painter.fillRect(InTwips(x1, y1, x2, y2), colour);
}

Status Page::PrintLogo(const QRectF& cell, const QString& logoFile, const CompanySettings& company)
{
    if (!FileExists(logoFile)) {
        painter.save();
        SetFont(company.FontSize, company.FontBold, company.FontItalic, company.FontName);
        const double scale =
            std::min({1.0, cell.width() / std::max(TextWidth(company.Name), 1e-6), cell.height() / TextHeight()});
        SetFont(company.FontSize * scale, company.FontBold, company.FontItalic, company.FontName);
        PrintTextAt(Align::Centre, cell.center().x(), cell.center().y() - TextHeight() / 2, company.Name,
                    company.FontColor);
        painter.restore();
        return {};
    }
    const QImage logo(ResolvePath(logoFile));
    if (logo.isNull())
        return Failure{"Invalid picture"};
    constexpr double TwipsPerLogoPixel = 15;
    const QRectF room = InTwips(cell.left(), cell.top(), cell.right(), cell.bottom());
    QRectF target({}, QSizeF(logo.size()) * TwipsPerLogoPixel);
    if (target.width() > room.width() || target.height() > room.height())
        target.setSize(target.size().scaled(room.size(), Qt::KeepAspectRatio));
    target.moveCenter(room.center());
    painter.drawImage(target, logo);
    return {};
}

QSizeF Page::Size() const
{
    return device.pageLayout().fullRect(QPageLayout::Point).size() * TwipsPerPoint;
}

QPointF Page::InTwips(double x, double y) const
{
    const QSizeF size = Size();
    return {x * size.width(), y * size.height()};
}

QRectF Page::InTwips(double x1, double y1, double x2, double y2) const
{
    return QRectF(InTwips(x1, y1), InTwips(x2, y2)).normalized();
}

} // namespace dv
