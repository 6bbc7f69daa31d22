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
