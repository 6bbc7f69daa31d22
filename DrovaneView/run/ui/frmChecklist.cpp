#include "run/ui/frmChecklist.h"

#include "common/Text.h"
#include "common/ui/Look.h"
#include "common/ui/Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace dv::run {
namespace {

constexpr int RequirementWidth = 420;
constexpr int InputWidth = 120;
constexpr int Padding = 6;
constexpr double LargestShareOfScreen = 0.7;
constexpr QColor MissingColour{255, 192, 192};

QString Shortened(const QString& text, const QFontMetrics& metrics)
{
    constexpr int Room = RequirementWidth - 3 * Padding;
    if (metrics.horizontalAdvance(text) <= Room)
        return text;
    QString beginning = text;
    while (metrics.horizontalAdvance(beginning + " ...") > Room)
        beginning.chop(1);
    return beginning + " ...";
}

} // namespace

frmChecklist::frmChecklist(Operator& user)
    : user(user), list(Named<QScrollArea>("picBorder")),
      cmdOK(MakeButton("cmdOK", "Start", "run-start", [this] { Confirm(); })),
      cmdCancel(MakeButton("cmdCancel", "Cancel", "dialog-cancel", [this] { reject(); }))
{
    setObjectName("frmChecklist");
    setWindowTitle(" Checklist");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Check boxes are filled with the base colour, which is dark in a dark theme.
    list->setBackgroundRole(IsDarkTheme() ? QPalette::Window : QPalette::Base);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(list);
    layout->addLayout(MakeButtonRow({cmdOK, cmdCancel}));
}

void frmChecklist::SetItems(const std::vector<formats::ChecklistItem>& items)
{
    auto* sheet = Named<QWidget>("picInlet");
    auto* grid = new QGridLayout(sheet);
    grid->setVerticalSpacing(2);
    rows.clear();
    for (int index = 0; index < std::ssize(items); ++index) {
        const Row& row = rows.emplace_back(MakeRow(items[index], index + 1));
        grid->addWidget(row.Requirement, index, 0);
        grid->addWidget(row.Control(), index, 1);
    }
    list->setWidget(sheet);

    const int tallest = RoundToWhole(screen()->availableGeometry().height() * LargestShareOfScreen);
    const QSize wanted = sheet->sizeHint();
    const int scrollBar = wanted.height() > tallest ? list->verticalScrollBar()->sizeHint().width() : 0;
    const int frame = 2 * list->frameWidth();
    list->setFixedSize(wanted.width() + scrollBar + frame, std::min(wanted.height(), tallest) + frame);

    if (rows.empty())
        return;
    setTabOrder(rows.back().Control(), cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    rows.front().Control()->setFocus();
}

QStringList frmChecklist::Entries() const
{
    QStringList entries;
    for (const Row& row : rows)
        entries += row.Input ? row.Input->text() : QString();
    return entries;
}

void frmChecklist::keyPressEvent(QKeyEvent* event)
{
    if (event->keyCombination() != (Qt::ControlModifier | Qt::Key_O))
        return QDialog::keyPressEvent(event);
    for (const Row& row : rows) {
        if (row.Tick)
            row.Tick->setChecked(true);
    }
}

frmChecklist::Row frmChecklist::MakeRow(const formats::ChecklistItem& item, int number)
{
    const QString text = Trim(ToQString(item.Requirement));
    Row row{Named<QLabel>(Indexed("lblRequirement", number), Shortened(text, fontMetrics()))};
    row.Requirement->setTextFormat(Qt::PlainText);
    row.Requirement->setToolTip("<qt>" + text.toHtmlEscaped() + "</qt>");
    row.Requirement->setMargin(Padding);
    row.Requirement->setFixedWidth(RequirementWidth);

    if (item.IsCheckBox())
        row.Tick = Named<QCheckBox>(Indexed("chkOK", number), "OK");
    else
        row.Input = Named<QLineEdit>(Indexed("txtUserInput", number));
    row.Control()->setFixedWidth(InputWidth);
    row.Control()->setAccessibleName(text);

    const auto unmarkWhenDone = [row] {
        if (row.IsDone())
            row.Mark(false);
    };
    if (row.Tick) {
        connect(row.Tick, &QCheckBox::toggled, this, unmarkWhenDone);
    } else {
        row.Input->setAlignment(Qt::AlignCenter);
        connect(row.Input, &QLineEdit::textChanged, this, unmarkWhenDone);
    }
    return row;
}

void frmChecklist::Confirm()
{
    const auto firstMissing = std::ranges::find_if_not(rows, &Row::IsDone);
    if (firstMissing == rows.end())
        return accept();
    for (const Row& row : rows)
        row.Mark(!row.IsDone());
    list->ensureWidgetVisible(firstMissing->Requirement);
    firstMissing->Control()->setFocus();
    user.Beep();
}

QWidget* frmChecklist::Row::Control() const
{
    return Tick ? static_cast<QWidget*>(Tick) : Input;
}

bool frmChecklist::Row::IsDone() const
{
    return Tick ? Tick->isChecked() : !Input->text().isEmpty();
}

void frmChecklist::Row::Mark(bool missing) const
{
    QPalette colours;
    if (missing) {
        colours.setColor(Requirement->backgroundRole(), MissingColour);
        colours.setColor(Requirement->foregroundRole(), Qt::black);
    }
    Requirement->setPalette(colours);
    Requirement->setAutoFillBackground(missing);
}

} // namespace dv::run
