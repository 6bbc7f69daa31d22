#include "visualisation/ui/TextPanel.h"

#include "common/ui/Look.h"
#include "common/ui/Widgets.h"

#include <QBoxLayout>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QToolBar>

namespace dv::visualisation {
namespace {

constexpr int FallbackFontSize = 8;

QString StoredText(const QPlainTextEdit& box)
{
    return box.toPlainText().replace('\n', "\r\n");
}

} // namespace

TextPanel::TextPanel(DiagramEditor& editor, Operator& user)
    : editor(editor), notification(Named<QPlainTextEdit>("NotificationPreview")),
      information(Named<QLineEdit>("InformationPreview", "Information"))
{
    setObjectName("TextPanel");
    auto* tools = Named<QToolBar>("TextToolbar");
    tools->setIconSize({18, 18});
    const auto add = [&](const char* key, const char* icon, const char* text, std::function<void()> act) {
        QAction* action = tools->addAction(Icon(icon), text, this, std::move(act));
        action->setObjectName(key);
        return action;
    };
    add("Font", "font", "Text Font", [this] { ChooseFont(); });
    add("TextColor", "format-text-color", "Text Color", [&, this] {
        user.ChooseColour(editor.TextStyle().ForeColor, this, [this](const QColor& colour) {
            this->editor.TextStyle().ForeColor = colour;
            Refresh();
        });
    });
    border = add("TextBorder", "format-border-set-external", "Text Border",
                 [&, this] { editor.TextStyle().Border = border->isChecked(); });
    transparency = add("TextTransparency", "edit-opacity", "Text Transparency",
                       [&, this] { editor.TextStyle().Opaque = !transparency->isChecked(); });
    border->setCheckable(true);
    transparency->setCheckable(true);

    notification->setPlaceholderText("Enter Your text here ...");
    notification->setTabChangesFocus(true);
    connect(notification, &QPlainTextEdit::textChanged, this, [this] {
        if (this->editor.SelectedClass() == ObjectClass::NotificationLabel)
            this->editor.TextStyle().Text = StoredText(*notification);
    });
    information->setReadOnly(true);
    information->setAlignment(Qt::AlignCenter);
    information->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(2);
    layout->addWidget(tools);
    layout->addWidget(notification, 1);
    layout->addWidget(information, 1);
}

void TextPanel::Refresh()
{
    const LabelStyle& style = editor.TextStyle();
    const bool isNotification = editor.SelectedClass() == ObjectClass::NotificationLabel;
    notification->setVisible(isNotification);
    information->setVisible(!isNotification);
    border->setChecked(style.Border);
    transparency->setChecked(!style.Opaque);
    if (isNotification && StoredText(*notification) != style.Text)
        notification->setPlainText(QString(style.Text));

    QWidget* preview = isNotification ? static_cast<QWidget*>(notification) : information;
    QPalette colours = preview->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, style.ForeColor);
    colours.setColor(QPalette::PlaceholderText, Qt::gray);
    preview->setPalette(colours);
    preview->setFont(FontOf(style));
}

void TextPanel::ChooseFont()
{
    QFont present = FontOf(editor.TextStyle());
    present.setPointSize(editor.TextStyle().FontSize);
    auto* dialog = new QFontDialog(present, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFontDialog::fontSelected, this, [this](const QFont& font) {
        LabelStyle& style = editor.TextStyle();
        style.FontName = font.family().isEmpty() ? LabelStyle().FontName : font.family();
        style.FontSize = font.pointSize() > 0 ? font.pointSize() : FallbackFontSize;
        style.Bold = font.bold();
        style.Italic = font.italic();
        Refresh();
    });
    dialog->open();
}

} // namespace dv::visualisation
