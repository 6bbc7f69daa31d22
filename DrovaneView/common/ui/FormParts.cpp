#include "common/ui/FormParts.h"

#include "common/ui/Widgets.h"

namespace dv {

QGroupBox* MakeGroup(const QString& title, QLayout* layout)
{
    auto* group = new QGroupBox(title);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    group->setLayout(layout);
    return group;
}

namespace {

template <class Layout>
Layout* Filled(Layout* layout, const QList<QWidget*>& controls)
{
    for (QWidget* control : controls)
        layout->addWidget(control);
    return layout;
}

} // namespace

QHBoxLayout* InRow(const QList<QWidget*>& controls, Rest rest)
{
    QHBoxLayout* row = Filled(new QHBoxLayout, controls);
    if (rest == Rest::AtEnd)
        row->addStretch();
    return row;
}

QHBoxLayout* InRow(const QButtonGroup& group, Rest rest)
{
    const QList<QAbstractButton*> buttons = group.buttons();
    return InRow(QList<QWidget*>(buttons.begin(), buttons.end()), rest);
}

QVBoxLayout* InColumn(const QList<QWidget*>& controls)
{
    return Filled(new QVBoxLayout, controls);
}

void SetContent(QWidget& holder, QLayout* content)
{
    content->setContentsMargins({});
    holder.setLayout(content);
}

QWidget* Holding(QLayout* layout, const QString& name)
{
    auto* holder = Named<QWidget>(name);
    SetContent(*holder, layout);
    return holder;
}

QLabel* MakeDisplay(const QString& name)
{
    auto* display = Named<QLabel>(name);
    display->setTextFormat(Qt::PlainText);
    display->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    display->setMargin(2);
    display->setMinimumWidth(display->fontMetrics().averageCharWidth() * 10);
    display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return display;
}

QPushButton* MakeBrowseButton(const QString& name, const QString& toolTip, std::function<void()> clicked)
{
    QPushButton* button = MakeButton(name, "...", {}, std::move(clicked));
    button->setToolTip(toolTip);
    button->setFixedWidth(button->fontMetrics().height() * 2);
    return button;
}

} // namespace dv
