#include "editor/ui/ChecklistTab.h"

#include "common/ui/RowDragger.h"
#include "editor/EntryRules.h"
#include "editor/ui/RecordFields.h"

namespace dv::editor {
namespace {

const QStringList TypeNames{"Check Box", "User Input"};

int TypeOf(const formats::ChecklistItem& item)
{
    return item.IsCheckBox() ? 0 : 1;
}

} // namespace

ChecklistTab::ChecklistTab(EditorDocument& document, Operator& user)
    : document(document), user(user), table(new TextTable({{"Type"}, {"Requirement"}}, this)),
      grid(MakeGrid("grdChecklist", table)), type(MakeList("cboChecklistType", TypeNames, 8)),
      requirement(Named<QLineEdit>("txtRequirement"))
{
    grid->setToolTip("Drag a row to change the order");
    grid->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    requirement->setPlaceholderText("Requirement");
    QBoxLayout* page = InColumn({grid});
    page->setStretch(0, 1);
    page->addLayout(
        InRow(QList<QWidget*>{type, requirement} +
              MakeEditButtons("Requirement", {[this] { Insert(); }, [this] { Overwrite(); }, [this] { Delete(); }})));
    setLayout(page);

    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ChecklistTab::ShowSelectedItem);
    connect(grid, &QTableView::clicked, this, &ChecklistTab::ShowSelectedItem);
    auto* dragger = new RowDragger(*grid);
    connect(dragger, &RowDragger::Dropped, this, &ChecklistTab::Move);
    connect(dragger, &RowDragger::DroppedOutside, this, &ChecklistTab::Move);
    KeepFilled(document, this, [this] { ShowChecklist(-1); });
}

void ChecklistTab::ShowChecklist(int selected)
{
    std::vector<QStringList> rows;
    for (const formats::ChecklistItem& item : document.Current().Checklist)
        rows.push_back({TypeNames[TypeOf(item)], ToQString(item.Requirement)});
    grid->clearSelection();
    table->SetRows(std::move(rows));
    SelectGridRow(*grid, std::min(selected, table->rowCount() - 1));
}

void ChecklistTab::ShowSelectedItem()
{
    const Items& items = document.Current().Checklist;
    if (const int row = SelectedRow(*grid); row >= 0 && row < std::ssize(items)) {
        type->setCurrentIndex(TypeOf(items[row]));
        requirement->setText(ToQString(items[row].Requirement));
    }
}

formats::ChecklistItem ChecklistTab::Typed() const
{
    return {static_cast<formats::ChecklistItemType>(type->currentIndex()), TrimNul(requirement->text()).toStdString()};
}

void ChecklistTab::Insert()
{
    if (Typed().Requirement.IsEmpty())
        return Refuse(user, requirement);
    document.EditChecklist([this](Items& items) { items.push_back(Typed()); });
    ShowChecklist(table->rowCount());
}

void ChecklistTab::Overwrite()
{
    const int row = SelectedRow(*grid);
    if (row < 0 || Typed().Requirement.IsEmpty())
        return Refuse(user, requirement);
    document.EditChecklist([this, row](Items& items) { items[row] = Typed(); });
    ShowChecklist(row);
}

void ChecklistTab::Delete()
{
    if (table->rowCount() == 0)
        return user.Beep();
    const int row = SelectedRow(*grid);
    document.EditChecklist([row](Items& items) { items.erase(items.begin() + std::max(row, 0)); });
    ShowChecklist(row);
}

void ChecklistTab::Move(int from, int to)
{
    if (std::max(from, to) >= table->rowCount())
        return;
    document.EditChecklist([from, to](Items& items) { MoveEntry(items, from, to); });
    ShowChecklist(to);
}

} // namespace dv::editor
