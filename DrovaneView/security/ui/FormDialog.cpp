#include "security/ui/FormDialog.h"

#include "common/Text.h"
#include "common/ui/Look.h"
#include "common/ui/Widgets.h"

#include <QFormLayout>

namespace dv::security {
namespace {

constexpr int IconSize = 48;
constexpr int Spacing = 14;
constexpr int WidthInCharacters = 58;

QLabel* MakeParagraph(const QString& name)
{
    QLabel* label = MakePlainLabel(name);
    label->setWordWrap(true);
    label->setFixedWidth(WidthInCharacters * label->fontMetrics().averageCharWidth());
    return label;
}

} // namespace

FormDialog::FormDialog(const QString& name, const QString& icon, QWidget* parent)
    : QDialog(parent), form(new QFormLayout), prompt(MakeParagraph("lblPrompt")), refusal(MakeParagraph("lblRefusal")),
      ok(MakeButton("cmdOK", "OK", "dialog-ok", [this] { Submit(); })),
      cancel(MakeButton("cmdCancel", "Cancel", "dialog-cancel", [this] { reject(); }))
{
    setObjectName(name);
    auto* picture = new QLabel;
    picture->setPixmap(Icon(icon).pixmap(IconSize));
    QPalette red = refusal->palette();
    red.setColor(QPalette::WindowText, IsDarkTheme() ? QColor(255, 138, 128) : QColor(183, 28, 28));
    refusal->setPalette(red);

    ok->setDefault(true);
    QHBoxLayout* buttons = MakeButtonRow({ok, cancel});

    auto* column = new QVBoxLayout;
    form->setVerticalSpacing(Spacing / 2);
    column->addWidget(prompt);
    column->addLayout(form);
    column->addWidget(refusal);
    column->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(Spacing);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(column);
    refusal->hide();
}

void FormDialog::SetPrompt(const QString& text)
{
    prompt->setText(text);
}

void FormDialog::AddRow(const QString& label, QWidget* field)
{
    form->addRow(label, field);
    setTabOrder(field, ok);
    setTabOrder(ok, cancel);
}

void FormDialog::ShowRow(QWidget* field, bool shown)
{
    form->setRowVisible(field, shown);
}

QLineEdit* FormDialog::AddBox(const QString& name, const QString& label)
{
    auto* box = Named<QLineEdit>(name);
    AddRow(label, box);
    return box;
}

QLineEdit* FormDialog::AddPasswordBox(const QString& name, const QString& label)
{
    QLineEdit* box = AddBox(name, label);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

bool FormDialog::ShowOutcome(const Status& status)
{
    refusal->setText(status ? QString() : ToQString(status.Error().Description));
    refusal->setVisible(!status);
    return static_cast<bool>(status);
}

} // namespace dv::security
