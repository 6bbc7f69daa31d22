#include "integration/ui/frmCompareHistory.h"

#include "common/Operator.h"
#include "common/Text.h"
#include "common/TextTable.h"
#include "common/ui/Look.h"
#include "common/ui/Widgets.h"
#include "common/ui/WindowPlacements.h"
#include "integration/Comparison.h"

#include <QActionGroup>

namespace dv::integration {
namespace {

enum Column { ColourColumn, NameColumn };

constexpr QSize FirstSize{340, 260};
constexpr QSize SwatchSize{84, 14};

QPixmap Swatch(const QColor& colour)
{
    QPixmap swatch(SwatchSize);
    swatch.fill(colour);
    QPainter painter(&swatch);
    painter.setPen(Qt::gray);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return swatch;
}

} // namespace

frmCompareHistory::frmCompareHistory(const Comparison& comparison, Configuration& config, Operator& user)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      comparison(comparison), config(config), user(user),
      rows(new TextTable(
          {},
          [&comparison](int row, int column) {
              return column == NameColumn ? FileNameOf(comparison.CompareFiles().value(row)) : QString();
          },
          this)),
      grdCompare(MakeGrid("grdCompare", rows))
{
    setObjectName("frmCompareHistory");
    setWindowTitle("Compare History");
    resize(FirstSize);
    setCentralWidget(grdCompare);
    MakeMenu();

    rows->SetRoles([this](int row, int column, int role) {
        const bool swatch = column == ColourColumn && role == Qt::DecorationRole;
        return swatch ? QVariant(Swatch(ColourOf(row, printerColours->isChecked()))) : QVariant();
    });
    grdCompare->setToolTip("Double-click a file to choose its color");
    grdCompare->installEventFilter(this);
    connect(grdCompare, &QTableView::doubleClicked, this,
            [this](const QModelIndex& cell) { ChooseColour(cell.row()); });
    connect(&comparison, &Comparison::FilesOpened, this, &frmCompareHistory::ShowDisplayColours);
}

void frmCompareHistory::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        ShowDisplayColours();
}

bool frmCompareHistory::eventFilter(QObject*, QEvent* event)
{
    // The grid would take Ctrl with an arrow key for itself.
    return event->type() == QEvent::KeyPress && MoveFormByKey(static_cast<QKeyEvent&>(*event), *this);
}

void frmCompareHistory::MakeMenu()
{
    QMenu* menu = menuBar()->addMenu("File");
    menu->setObjectName("MFile");
    auto* kinds = new QActionGroup(this);
    const auto addKind = [&](const QString& name, const QString& caption) {
        QAction* action = menu->addAction(caption, this, &frmCompareHistory::HistoryUpdate);
        action->setObjectName(name);
        action->setCheckable(true);
        return kinds->addAction(action);
    };
    displayColours = addKind("MDisplayColors", "Display Colors");
    printerColours = addKind("MPrinterColors", "Printer Colors");
    menu->addSeparator();
    menu->addAction(Icon("program-exit"), "E&xit", this, &QWidget::close)->setObjectName("MExit");
}

void frmCompareHistory::ShowDisplayColours()
{
    displayColours->setChecked(true);
    HistoryUpdate();
}

void frmCompareHistory::HistoryUpdate()
{
    rows->SetColumns({{printerColours->isChecked() ? "Printer Color" : "Display Color"}, {"Name"}});
    rows->SetRowCount(comparison.CompareFileCount());
    grdCompare->resizeColumnToContents(ColourColumn);
}

QColor& frmCompareHistory::ColourOf(int row, bool printer) const
{
    CompareColor& colours = config.CompareColors.at(row + 1);
    return printer ? colours.PrinterColor : colours.DisplayColor;
}

void frmCompareHistory::ChooseColour(int row)
{
    user.ChooseColour(lastChosen, this, [this, row, printer = printerColours->isChecked()](const QColor& chosen) {
        lastChosen = chosen;
        // The setup file never holds 0 here.
        ColourOf(row, printer) = FromStoredColour(std::max(ToStoredColour(chosen), 1));
        rows->SetRowCount(comparison.CompareFileCount());
        if (!printer)
            emit DisplayColourChanged();
    });
}

} // namespace dv::integration
