#include "common/ui/Look.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>

namespace dv {
namespace {

QIcon Render(QByteArray drawing)
{
    QSvgRenderer renderer(
        drawing.replace("currentColor", QApplication::palette().windowText().color().name().toLatin1()));
    QIcon icon;
    for (const int size : {16, 22, 24, 28, 32, 48, 64, 96}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

void ApplyLook()
{
    if (QApplication::style()->name() == "windows")
        QApplication::setStyle("Fusion");
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
    const QString breeze = IsDarkTheme() ? "breeze-dark" : "breeze";
    QIcon::setFallbackThemeName(breeze);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
        QIcon::setThemeName(breeze);
    QApplication::setWindowIcon(Icon("drovaneview"));
}

QIcon Icon(const QString& name)
{
    QFile own(":/icons/" + name + ".svg");
    return own.open(QIODevice::ReadOnly) ? Render(own.readAll()) : QIcon::fromTheme(name);
}

bool IsDarkTheme()
{
    return QApplication::palette().window().color().lightness() < 128;
}

} // namespace dv
