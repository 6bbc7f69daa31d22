#include "mainwindow/ui/frmWelcome.h"

#include "common/Paths.h"
#include "common/Text.h"
#include "common/ui/Widgets.h"
#include "common/ui/frmMessageBox.h"
#include "formats/Version.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QSvgRenderer>

namespace dv::mainwindow {
namespace {

QLabel* MakeLine(const QString& name, const QString& text, double relativeSize = 1, bool bold = false)
{
    QLabel* label = MakePlainLabel(name, WithLineFeeds(text).trimmed());
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * relativeSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QLabel* MakeLogo(qreal pixelRatio)
{
    constexpr int Size = 168;
    QPixmap logo(QSize(Size, Size) * pixelRatio);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    QSvgRenderer(QString(":/icons/drovaneview.svg")).render(&painter);
    painter.end();
    logo.setDevicePixelRatio(pixelRatio);
    auto* label = Named<QLabel>("imgLogo");
    label->setPixmap(logo);
    return label;
}

} // namespace

frmWelcome::frmWelcome(const QString& boardVersionText, const QString& detailsName, const QString& details)
{
    setObjectName("frmWelcome");
    setWindowTitle(ExeName());
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    const QString version = QString("Version %1.%2.%3")
                                .arg(VersionMajor)
                                .arg(FormatInvariant(VersionMinor, "00"), FormatInvariant(VersionRevision, "000"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addStretch();
    texts->addWidget(MakeLine("lblProductName", ExeName(), 3, true));
    texts->addWidget(MakeLine("lblPlatform", "for " + QSysInfo::prettyProductName(), 1.15));
    texts->addSpacing(12);
    texts->addWidget(MakeLine("lblVersion", version, 1.15, true));
    texts->addWidget(MakeLine("lblDllVersion", boardVersionText));
    if (!details.isEmpty()) {
        texts->addSpacing(12);
        texts->addWidget(MakeLine(detailsName, details));
    }
    texts->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(32, 32, 40, 32);
    layout->setSpacing(28);
    layout->addWidget(MakeLogo(devicePixelRatioF()));
    layout->addLayout(texts);
}

void frmWelcome::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().isEmpty())
        accept();
}

} // namespace dv::mainwindow
