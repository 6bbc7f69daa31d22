#include "common/ui/frmMessageBox.h"

#include "common/ui/Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QStyle>

namespace dv {
namespace {

QStyle::StandardPixmap PictureOf(Severity severity)
{
    switch (severity) {
    case Severity::Information: return QStyle::SP_MessageBoxInformation;
    case Severity::Question: return QStyle::SP_MessageBoxQuestion;
    case Severity::Warning: return QStyle::SP_MessageBoxWarning;
    case Severity::Critical: break;
    }
    return QStyle::SP_MessageBoxCritical;
}

} // namespace

frmMessageBox::frmMessageBox(const BoxRequest& request, QWidget* parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint), dontAskAgain(Named<QCheckBox>("Check", "Don't ask again"))
{
    setObjectName("frmMessageBox");
    setWindowTitle(ExeName());

    auto* picture = Named<QLabel>("imgMessage");
    picture->setPixmap(style()->standardIcon(PictureOf(request.Icon)).pixmap(40));
    auto* message = Named<QLabel>("lblMessage", WithLineFeeds(request.Text));
    message->setTextFormat(Qt::PlainText);

    const auto answering = [this](const QString& name, const QString& caption, MessageBoxResult result) {
        return MakeButton(name, caption, {}, [this, result] {
            pressed = result;
            accept();
        });
    };
    auto* first = answering("cmdButton1", request.FirstButton, MessageBoxResult::FirstButton);
    first->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(dontAskAgain);
    buttons->addStretch();
    buttons->addWidget(first);
    if (!request.SecondButton.isEmpty())
        buttons->addWidget(answering("cmdButton2", request.SecondButton, MessageBoxResult::SecondButton));

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(14);
    layout->addWidget(picture, 0, 0, Qt::AlignTop);
    layout->addWidget(message, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    dontAskAgain->setVisible(request.OfferDontAskAgain);
}

BoxReply frmMessageBox::Reply() const
{
    return {pressed, dontAskAgain->isChecked()};
}

QString WithLineFeeds(QString text)
{
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

} // namespace dv
