#include "SampleDiagram.h"

#include "Drawing.h"
#include "common/DeviceStates.h"
#include "common/Text.h"

namespace dv::drawing {
namespace {

using namespace visualisation;

// Everything lies on even pixels, so that it stays sharp at 50 %.
constexpr QSize Size(720, 460);
constexpr int UpperLine = 124, LowerLine = 340;
constexpr int UpperNames = 74, LowerNames = 288;
constexpr int SolventA = 56, SolventB = 144, PumpAt = 256, InjectionAt = 404, ColumnAt = 576, Turn = 696;
constexpr int UvAt = 620, RadioAt = 488, FractionAt = 356, ProductAt = 244, TransferAt = 144;
constexpr int NameSize = 16, NoteSize = 14;

void Note(QPainter& painter, QPointF at, const QString& text)
{
    Text(painter, at, text, NoteSize, Muted, false);
}

/// Its tip is at the point; 0 degrees is to the right, 90 down.
void Arrow(QPainter& painter, QPointF tip, double degrees)
{
    painter.save();
    painter.translate(tip);
    painter.rotate(degrees);
    painter.setPen(Pen(Tubing, 2));
    painter.setBrush(Tubing);
    painter.drawPolygon(QPolygonF({{0, 0}, {-10, -6}, {-10, 6}}));
    painter.restore();
}

/// `top` is the middle of its cap.
void Vessel(QPainter& painter, QPointF top, QSizeF size, double neck, const QColor& liquid)
{
    const QRectF body(top.x() - size.width() / 2, top.y() + 8, size.width(), size.height() - 8);
    QPainterPath glass;
    glass.addRoundedRect(body, 10, 10);
    painter.fillPath(glass, Qt::white);
    painter.save();
    painter.setClipRect(body.adjusted(0, std::round(body.height() * 0.35), 0, 0));
    painter.fillPath(glass, liquid);
    painter.restore();
    painter.strokePath(glass, Pen(Ink, OutlineWidth));
    Outline(painter, Ink);
    painter.drawRoundedRect(QRectF(top.x() - neck / 2, top.y(), neck, 8), 2, 2);
}

void Column(QPainter& painter)
{
    const QRectF bed(ColumnAt - 76, UpperLine - 16, 152, 32);
    Outline(painter, QColor(0xE2EBF3));
    painter.drawRect(bed);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Idle);
    for (int column = 0; column < 18; ++column) {
        for (int y = column % 2 == 0 ? -8 : -4; y <= 8; y += 8)
            painter.drawEllipse(QPointF(bed.left() + 8 + 8 * column, UpperLine + y), 2, 2);
    }
    Outline(painter, Tubing);
    for (const double x : {bed.left() - 12, bed.right()})
        painter.drawRoundedRect(QRectF(x, UpperLine - 20, 12, 40), 3, 3);
}

void DetectorCase(QPainter& painter, int x)
{
    Outline(painter, Qt::white);
    painter.drawRoundedRect(QRectF(x - 44, LowerLine - 28, 88, 56), 8, 8);
}

void Detectors(QPainter& painter)
{
    DetectorCase(painter, UvAt);
    QPolygonF peaks;
    for (double x = -32; x <= 32; x += 0.5) {
        const auto peak = [&](double at, double height) { return height * std::exp(-std::pow((x - at) / 5.5, 2)); };
        peaks << QPointF(UvAt + x, LowerLine + 16 - peak(-12, 14) - peak(10, 32));
    }
    painter.setPen(Pen(Blue, 3));
    painter.drawPolyline(peaks);

    DetectorCase(painter, RadioAt);
    const QPointF centre(RadioAt, LowerLine);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFFD23F));
    painter.drawEllipse(centre, 22, 22);
    painter.setBrush(Ink);
    for (const int from : {0, 120, 240})
        painter.drawPie(QRectF(centre - QPointF(18, 18), QSizeF(36, 36)), from * 16, 60 * 16);
    painter.setPen(Pen(QColor(0xFFD23F), 2.5));
    painter.drawEllipse(centre, 4.5, 4.5);
}

void Tubes(QPainter& painter)
{
    Tube(painter, {{SolventA, 152}, {SolventA, UpperLine}, {PumpAt - 32, UpperLine}});
    Tube(painter, {{SolventB, 152}, {SolventB, UpperLine}});
    Tube(painter, {{PumpAt + 32, UpperLine}, {InjectionAt - 48, UpperLine}});
    Tube(painter, {{InjectionAt + 48, UpperLine}, {Turn, UpperLine}, {Turn, LowerLine}, {FractionAt + 32, LowerLine}});
    Tube(painter, {{InjectionAt - 14, 196}, {InjectionAt - 14, 228}});
    Tube(painter, {{InjectionAt + 14, 196}, {InjectionAt + 14, 214}, {InjectionAt + 50, 214}});
    Tube(painter, {{FractionAt, LowerLine + 32}, {FractionAt, 388}});
    Tube(painter, {{FractionAt - 32, LowerLine}, {ProductAt + 8, LowerLine}, {ProductAt + 8, 388}});
    Tube(painter, {{ProductAt - 8, 388}, {ProductAt - 8, LowerLine}, {TransferAt + 32, LowerLine}});
    Tube(painter, {{TransferAt - 32, LowerLine}, {SolventA, LowerLine}, {SolventA, 390}});
    Arrow(painter, {PumpAt + 72, UpperLine}, 0);
    Arrow(painter, {InjectionAt - 14, 204}, 270);
    Arrow(painter, {InjectionAt + 56, 214}, 0);
    Arrow(painter, {Turn, 238}, 90);
    Arrow(painter, {SolventA, 398}, 90);
}

void Captions(QPainter& painter)
{
    painter.fillRect(0, 0, Size.width(), 48, Qt::white);
    painter.fillRect(0, 48, Size.width(), 2, QColor(0xDDE4EB));
    Text(painter, {110, 25}, "Preparative HPLC", 20);
    const struct {
        int X, Y;
        const char* Name;
    } names[] = {{(SolventA + SolventB) / 2, UpperNames, "Solvents"},
                 {PumpAt, UpperNames, "Pump"},
                 {InjectionAt, UpperNames, "Injection Valve"},
                 {ColumnAt, UpperNames, "Column"},
                 {UvAt, LowerNames, "UV Detector"},
                 {RadioAt, LowerNames, "Radioactivity"},
                 {FractionAt, LowerNames, "Fraction Valve"},
                 {TransferAt, LowerNames, "Transfer Valve"}};
    for (const auto& [x, y, name] : names)
        Text(painter, QPointF(x, y), name, NameSize);
    Text(painter, {SolventA, 194}, "A", 18);
    Text(painter, {SolventB, 194}, "B", 18);
    Note(painter, {SolventA + 34, 232}, "%");
    Note(painter, {SolventB + 34, 232}, "%");
    Note(painter, {PumpAt, 172}, "Flow per min");
    Note(painter, {PumpAt, 218}, "Pressure");
    Note(painter, {InjectionAt - 14, 242}, "Sample");
    Note(painter, {InjectionAt + 92, 214}, "Overflow");
    Note(painter, {FractionAt, 448}, "Waste");
    Note(painter, {ProductAt, 448}, "Product");
    Note(painter, {SolventA, 414}, "Formulation");
}

} // namespace

QImage SampleBackground()
{
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Tubes(painter);
    Vessel(painter, {SolventA, 150}, {48, 64}, 20, QColor(0xB5DBF2));
    Vessel(painter, {SolventB, 150}, {48, 64}, 20, QColor(0xBCE5C8));
    Vessel(painter, {FractionAt, 386}, {52, 50}, 20, QColor(0xD3DAE1));
    Vessel(painter, {ProductAt, 380}, {40, 56}, 28, QColor(0xFFE08A));
    Column(painter);
    Detectors(painter);
    Captions(painter);
    return image.convertToFormat(QImage::Format_RGB32);
}

Diagram SampleDiagram(const Catalogue& catalogue)
{
    Diagram diagram;
    const auto add = [&](const QString& key, const QString& object, QPoint corner, const LabelStyle& style = {}) {
        if (!diagram.Find(key))
            diagram.DeviceEntries.push_back({.Key = key});
        const auto found = std::ranges::find(catalogue.Objects, object, &CatalogueObject::Name);
        const int kind = static_cast<int>(found - catalogue.Objects.begin()) + 1;
        diagram.Add(*diagram.Find(key), {.ObjectKind = kind, .Position = corner * TwipsPerPixel, .Style = style});
    };
    const auto addValue = [&](const QString& name, const QString& sample, int middle, int top) {
        constexpr int HalfCharacter = 4;
        diagram.DeviceEntries.push_back(
            {.Key = "Value " + name, .ValueText = sample, .DeviceType = VisualisationDeviceType::Value});
        add("Value " + name, "Value Label", {middle - HalfCharacter * static_cast<int>(sample.size()), top});
    };
    const auto notice = [](const QString& text, const QColor& colour) {
        return LabelStyle{text, false, colour, "Arial", 11, true, false, false};
    };

    const QString injection = DeviceKey::Valve(1, 2), fraction = DeviceKey::Valve(2, 2);
    add(DeviceKey::PumpStatus, "Pump", {PumpAt - 32, UpperLine - 32});
    add(injection, "Injection Valve", {InjectionAt - 48, UpperLine - 24});
    add(injection, "Notification Label", {InjectionAt - 25, 84}, notice("Inject", Green.darker(115)));
    add(fraction, "3/2-way Valve, side first", {FractionAt - 32, LowerLine - 32});
    add(fraction, "Notification Label", {ProductAt - 20, LowerLine - 28}, notice("Collecting", Green.darker(115)));
    add(DeviceKey::Valve(3, 2), "Shut-off Valve", {TransferAt - 32, LowerLine - 32});
    add("Detector Autozero ( RS232 )", "Autozero Button", {UvAt - 44, 412});
    add(DeviceKey::InformationDisplay, "Information Display", {PumpAt - 32, 14}, notice({}, Blue));
    addValue("Solvent A", " 100.0", SolventA, 222);
    addValue("Solvent B", "   0.0", SolventB, 222);
    addValue("Flowrate", "   0.00 ml", PumpAt, 182);
    addValue("Pressure", "   0.0 bar", PumpAt, 228);
    addValue("Channel 1", "     0.00 mAU", UvAt, 380);
    addValue("Channel 2", "     0.00 cps", RadioAt, 380);
    return diagram;
}

} // namespace dv::drawing
