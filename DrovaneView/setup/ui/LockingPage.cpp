#include "setup/ui/LockingPage.h"

#include "setup/SetupLists.h"

#include <QHeaderView>

namespace dv::setup {
namespace {

enum Column { If, Valve1, Equals1, Position1, ThenNot, Valve2, Equals2, Position2, ColumnCount };

} // namespace

LockingPage::LockingPage(Configuration& config, Operator& user)
    : config(config), editor(config.ValveLockings, user),
      rules(new TextTable(
          std::vector<TextTable::Column>(ColumnCount, {"", Qt::AlignHCenter}),
          [this](int row, int column) { return CellText(row, column); }, this)),
      grid(MakeGrid("grdValveLocking", rules)), condition{new ChoiceBox("cboLockingValve1"),
                                                          new ChoiceBox("cboLockingPosition1")},
      forbidden{new ChoiceBox("cboLockingValve2"), new ChoiceBox("cboLockingPosition2")}
{
    QHeaderView* header = grid->horizontalHeader();
    header->hide();
    header->setStretchLastSection(false);
    for (const Column column : {If, Equals1, Equals2})
        header->resizeSection(column, 36);
    for (const Column column : {Valve1, Valve2})
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    connect(grid, &QTableView::clicked, this, [this](const QModelIndex& index) { LoadRule(index.row()); });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& index) {
        if (grid->hasFocus() && index.isValid())
            LoadRule(index.row());
    });

    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    column->addWidget(grid, 1);
    column->addWidget(MakeEditLine());
    SetContent(*this, column);
}

QWidget* LockingPage::MakeEditLine()
{
    auto* line = new QHBoxLayout;
    for (const Pair* pair : {&condition, &forbidden}) {
        line->addWidget(new QLabel(pair == &condition ? "If" : "then not"));
        line->addWidget(pair->Valve, 1);
        line->addWidget(new QLabel("="));
        line->addWidget(pair->Position);
        pair->Valve->OnChosen([this, pair](int index) { ShowPair(*pair, index + 1, 1); });
    }
    const auto button = [this](const QString& caption, const char* icon, std::function<void()> edit) {
        return MakeButton("cmd" + caption + "Locking", caption, icon, [this, edit] {
            edit();
            ShowRules();
        });
    };
    auto* column = new QVBoxLayout;
    column->addLayout(line);
    column->addLayout(MakeRow({button("Insert", "list-add", [this] { editor.Insert(EditedRule()); }),
                               button("Overwrite", "document-replace", [this] { editor.Overwrite(EditedRule()); }),
                               button("Delete", "list-remove", [this] { editor.Delete(); })}));
    return MakeCard("Rule", column);
}

QString LockingPage::CellText(int row, int column) const
{
    if (row >= std::ssize(config.ValveLockings))
        return {};
    const ValveLockingRule& rule = config.ValveLockings[row];
    return QStringList{"If",       ValveEntry(config, rule.Valve1), "=", "Position " + QString::number(rule.Position1),
                       "then not", ValveEntry(config, rule.Valve2), "=", "Position " + QString::number(rule.Position2)}
        .at(column);
}

void LockingPage::RefreshLists()
{
    for (const Pair& pair : {condition, forbidden}) {
        pair.Valve->SetValveEntries(config);
        pair.Position->SetEntries(PositionEntries(config, pair.Valve->Value() + 1));
        pair.Position->setEnabled(config.ValveCount > 0);
    }
    ShowRules();
}

void LockingPage::ShowRules()
{
    // A row that goes takes the grid's cursor with it, and that must not choose another rule.
    const int selected = editor.SelectedLocking;
    rules->SetRowCount(static_cast<int>(config.ValveLockings.size()));
    SelectGridRow(*grid, editor.SelectedLocking = selected);
}

void LockingPage::LoadRule(int row)
{
    if (!InRange(row, 0, static_cast<int>(config.ValveLockings.size()) - 1))
        return;
    const ValveLockingRule& rule = config.ValveLockings[editor.SelectedLocking = row];
    ShowPair(condition, rule.Valve1, rule.Position1);
    ShowPair(forbidden, rule.Valve2, rule.Position2);
}

void LockingPage::ShowPair(const Pair& pair, int valve, int position)
{
    pair.Valve->Select(valve <= config.ValveCount ? valve - 1 : -1);
    pair.Position->SetEntries(PositionEntries(config, valve));
    pair.Position->Select(position <= pair.Position->count() ? position - 1 : -1);
}

ValveLockingRule LockingPage::EditedRule() const
{
    return {condition.Valve->currentIndex() + 1, condition.Position->currentIndex() + 1,
            forbidden.Valve->currentIndex() + 1, forbidden.Position->currentIndex() + 1};
}

} // namespace dv::setup
