#include "common/ui/PrintoutControls.h"

#include "common/Operator.h"
#include "common/ui/Widgets.h"

#include <QFontDialog>

namespace dv {
namespace {

constexpr QSize LogoSize(154, 42);

} // namespace

QDoubleSpinBox* MakeDrawWidthBox()
{
    auto* width = Named<QDoubleSpinBox>("updDrawWidth");
    width->setLocale(QLocale::c());
    width->setDecimals(1);
    width->setRange(0.1, 10);
    width->setSingleStep(0.1);
    width->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return width;
}

void ChooseFontFamily(const QString& current, QWidget& parent, std::function<void(QString)> chosen)
{
    auto* dialog = new QFontDialog(QFont(current), &parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFontDialog::fontSelected, &parent, [chosen = std::move(chosen)](const QFont& font) {
        if (!font.family().isEmpty())
            chosen(font.family());
    });
    dialog->open();
}

QLabel* MakeLogoPicture()
{
    auto* picture = Named<QLabel>("picHeaderLogo");
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedSize(LogoSize + QSize(2, 2) * picture->frameWidth());
    return picture;
}

void ShowLogo(QLabel& picture, const QString& path)
{
    const QImage logo = path.isEmpty() ? QImage() : QImage(ResolvePath(path));
    picture.setEnabled(!logo.isNull());
    if (logo.isNull())
        picture.setText(path.isEmpty() ? "No logo" : "File not found");
    else
        picture.setPixmap(QPixmap::fromImage(logo));
}

bool CheckLogoSize(const QString& path, Operator& user)
{
    const bool fits = QImage(path).size() == LogoSize;
    if (!fits)
        user.Notify({.Text = "Picture size has to be 154 x 42 Pixel!", .Title = " Error"});
    return fits;
}

} // namespace dv
