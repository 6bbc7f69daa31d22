#include "run/ui/frmSequenceEditor.h"

#include "common/Configuration.h"
#include "common/Text.h"
#include "common/TextTable.h"
#include "common/ui/Look.h"
#include "common/ui/NumberEdit.h"
#include "common/ui/RecentFilesMenu.h"
#include "common/ui/RowDragger.h"
#include "common/ui/Widgets.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

namespace dv::run {
namespace {

enum Column { TitleColumn, RuntimeColumn };

constexpr QSize FirstSize{520, 260};
constexpr QSize ToolIconSize{22, 22};
constexpr int RuntimeWidth = 120;

} // namespace

frmSequenceEditor::frmSequenceEditor(Configuration& config, const ProgramFolder& folder, Operator& user,
                                     ErrorLog& errors)
    : list(config, folder, user, errors),
      rows(new TextTable({{"Time Control File"}, {"Runtime [min]", Qt::AlignHCenter}}, this)),
      grid(MakeGrid("grdSequence", rows))
{
    setObjectName("frmSequenceEditor");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(FirstSize);
    ShowCaption();

    rows->SetRoles([this](int row, int, int role) {
        return role == Qt::ToolTipRole ? " " + Trim(ToQString(list.Entries()[row].Path)) + " " : QVariant();
    });
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
    grid->setColumnWidth(RuntimeColumn, RuntimeWidth);
    grid->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(MakeToolbar(config.SequenceEditorHistory));
    layout->addWidget(grid);

    auto* dragger = new RowDragger(*grid);
    connect(dragger, &RowDragger::Dropped, this, &frmSequenceEditor::MoveEntry);
    connect(dragger, &RowDragger::DroppedOutside, this, &frmSequenceEditor::MoveEntry);
    connect(&list, &SequenceList::EntriesChanged, this, &frmSequenceEditor::FillSequenceList);
    connect(&list, &SequenceList::FileChanged, this, &frmSequenceEditor::ShowCaption);
}

void frmSequenceEditor::showEvent(QShowEvent* event)
{
    // A spontaneous one only brings the minimised window back.
    if (!event->spontaneous())
        list.Clear();
}

QToolBar* frmSequenceEditor::MakeToolbar(RecentFileList& history)
{
    auto* toolbar = Named<QToolBar>("Toolbar");
    toolbar->setIconSize(ToolIconSize);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto add = [this, toolbar](const char* key, const char* caption, const char* toolTip, const char* icon,
                                     std::function<void()> command) {
        QAction* action = toolbar->addAction(Icon(icon), caption, this, [this, command] {
            grid->setFocus();
            command();
        });
        action->setObjectName(key);
        action->setToolTip(toolTip);
        return action;
    };

    using enum SequenceList::Dialog;
    QAction* load = add("LoadSequenceTable", "Load", "Load Time Control Sequence", "document-open",
                        [this] { list.LoadSequence(this); });
    add("SaveSequenceTable", "Save", "Save Time Control Sequence", "document-save",
        [this] { list.SaveSequenceTable(WhenUnnamed, this); });
    add("SaveSequenceTableAs", "Save as", "Save Time Control Sequence as ...", "document-save-as",
        [this] { list.SaveSequenceTable(Always, this); });
    toolbar->addSeparator();
    add("Add", "Add", "Add new Time Control File", "list-add", [this] { list.Add(this); });
    add("Remove", "Remove", "Remove selected Time Control File", "list-remove",
        [this] { list.Remove(SelectedRow(*grid), this); });
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(gap);
    add("Exit", "Exit", "Exit", "window-close", [this] { close(); });

    auto* recent = new QMenu(this);
    AddRecentFiles(*recent, history, [this](const QString& path) { list.LoadSequence(path); });
    auto* loadButton = static_cast<QToolButton*>(toolbar->widgetForAction(load));
    loadButton->setMenu(recent);
    loadButton->setPopupMode(QToolButton::MenuButtonPopup);
    toolbar->setMinimumWidth(toolbar->sizeHint().width());
    return toolbar;
}

void frmSequenceEditor::FillSequenceList()
{
    const int selected = SelectedRow(*grid);
    std::vector<QStringList> titles;
    for (const SequenceEntry& entry : list.Entries())
        titles.push_back({" " + Trim(ToQString(entry.Title))});
    rows->SetRows(std::move(titles));

    for (int row = 0; row < rows->rowCount(); ++row) {
        NumberEdit& box = RuntimeBox(row);
        box.SetValue(list.Entries()[row].Runtime);
        // What is saved is what is shown.
        list.SetRuntime(row, ParseNumber(box.text()));
    }
    SelectGridRow(*grid, selected);
}

NumberEdit& frmSequenceEditor::RuntimeBox(int row)
{
    const QModelIndex cell = rows->index(row, RuntimeColumn);
    if (QWidget* existing = grid->indexWidget(cell))
        return static_cast<NumberEdit&>(*existing);

    auto* box = Named<NumberEdit>(Indexed("txtRuntime", row + 1), "0.00");
    box->setAlignment(Qt::AlignCenter);
    connect(box, &QLineEdit::textEdited, this,
            [this, row](const QString& text) { list.SetRuntime(row, ParseNumber(text)); });
    connect(box, &QLineEdit::editingFinished, box, [box] { box->SetValue(box->Value()); });
    grid->setIndexWidget(cell, box);
    return *box;
}

void frmSequenceEditor::MoveEntry(int from, int to)
{
    list.Move(from, to);
    SelectGridRow(*grid, to);
}

void frmSequenceEditor::ShowCaption()
{
    setWindowTitle(list.Path().isEmpty() ? " Sequence Editor" : " " + list.Title());
}

} // namespace dv::run
