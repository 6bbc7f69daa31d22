#include "setup/ui/Controls.h"

namespace dv::setup {

QGroupBox* MakeCard(const QString& title, QLayout* content)
{
    auto* card = new QGroupBox(title);
    auto* layout = new QVBoxLayout(card);
    layout->addLayout(content);
    layout->addStretch();
    return card;
}

QVBoxLayout* MakeColumn(const QList<QWidget*>& widgets)
{
    QVBoxLayout* column = InColumn(widgets);
    column->setSpacing(10);
    column->addStretch(1);
    return column;
}

QGridLayout* MakeFields()
{
    auto* fields = new QGridLayout;
    fields->setColumnStretch(0, 1);
    fields->setColumnMinimumWidth(2, 44);
    return fields;
}

void AddField(QGridLayout& fields, const QString& label, QWidget* box, const QString& unit)
{
    const int row = fields.count() == 0 ? 0 : fields.rowCount();
    fields.addWidget(new QLabel(label), row, 0);
    fields.addWidget(box, row, 1);
    fields.addWidget(new QLabel(unit), row, 2);
    box->setAccessibleName(label);
}

QSpinBox* MakeUpDown(const QString& name, int lowest, int highest, std::function<void(int)> changed)
{
    return SetUpDown(*new QSpinBox, name, lowest, highest, std::move(changed));
}

QSpinBox* SetUpDown(QSpinBox& upDown, const QString& name, int lowest, int highest, std::function<void(int)> changed)
{
    upDown.setObjectName(name);
    upDown.setRange(lowest, highest);
    upDown.setKeyboardTracking(false);
    upDown.setMinimumWidth(64);
    QObject::connect(&upDown, &QSpinBox::valueChanged, &upDown, std::move(changed));
    return &upDown;
}

void ShowValue(QSpinBox& upDown, int value)
{
    const QSignalBlocker quiet(upDown);
    upDown.setValue(value);
}

QTabBar* MakeTabs(const QString& name, const QStringList& captions, std::function<void()> chosen)
{
    auto* tabs = Named<QTabBar>(name);
    tabs->setExpanding(false);
    SetTabs(*tabs, captions);
    QObject::connect(tabs, &QTabBar::currentChanged, tabs, std::move(chosen));
    return tabs;
}

void SetTabs(QTabBar& tabs, const QStringList& captions)
{
    const QSignalBlocker quiet(tabs);
    while (tabs.count() > captions.size())
        tabs.removeTab(tabs.count() - 1);
    while (tabs.count() < captions.size())
        tabs.addTab(captions[tabs.count()]);
    // A hidden strip does not tell its layout, which would go on giving it the height of an empty one.
    tabs.updateGeometry();
}

QLineEdit* MakeTextBox(const QString& name, int length)
{
    auto* box = Named<QLineEdit>(name);
    box->setMaxLength(length);
    return box;
}

void TakeEdited(NumberEdit& box, float& stored)
{
    if (box.IsEdited())
        box.SetValue(stored = box.Value());
}

} // namespace dv::setup
