#include "editor/ui/frmTTEditor.h"

#include "common/Commands.h"
#include "common/Configuration.h"
#include "common/ui/Look.h"
#include "editor/EntryRules.h"
#include "editor/ui/ActivityTab.h"
#include "editor/ui/ChecklistTab.h"
#include "editor/ui/EditorGraphic.h"
#include "editor/ui/FunctionsTab.h"
#include "editor/ui/InformationTab.h"
#include "editor/ui/OptionsTab.h"
#include "editor/ui/PeakWindowNaming.h"
#include "editor/ui/PrintoutTab.h"
#include "editor/ui/SamplingTab.h"
#include "editor/ui/ThresholdTab.h"
#include "editor/ui/TimeTableView.h"
#include "security/Administration.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>

namespace dv::editor {
namespace {

using method::MethodPart;

/// Fills a screen of 1366 x 768 pixels, with room for the frame and a task bar.
constexpr QSize FullSize(1340, 700);
constexpr int TitleBarHeight = 30;

int TabOf(MethodPart part)
{
    return static_cast<int>(part) - 1;
}

/// Holds a tab's page. On a narrow screen it leaves the time table its room: the page then scrolls sideways. It is
/// never lower than the page.
class TabPage final : public QScrollArea {
public:
    explicit TabPage(QWidget* page)
    {
        setFrameShape(NoFrame);
        setWidgetResizable(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(page);
        page->installEventFilter(this);
    }

    /// What the page needs to stand without a scroll bar.
    int PageWidth() const { return widget()->minimumSizeHint().width(); }

    QSize minimumSizeHint() const override
    {
        constexpr int Narrowest = 120;
        const int bar = width() < PageWidth() ? horizontalScrollBar()->sizeHint().height() : 0;
        return {Narrowest, widget()->minimumSizeHint().height() + bar};
    }
    QSize sizeHint() const override { return widget()->sizeHint().expandedTo(minimumSizeHint()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        const bool scrolled = event->oldSize().width() < PageWidth(), scrolls = width() < PageWidth();
        QScrollArea::resizeEvent(event);
        if (scrolled != scrolls)
            updateGeometry();
    }
};

} // namespace

frmTTEditor::frmTTEditor(Configuration& config, const Settings& settings, const ProgramFolder& folder,
                         const Clock& clock, Operator& user, ErrorLog& errors, Commands& commands,
                         security::Administration& administration)
    : config(config), settings(settings), folder(folder), user(user), errors(errors), commands(commands),
      administration(administration), document(config, settings, clock), simulation(document), lists(config, settings),
      chooser(config, folder, user), files(document, config, folder, clock, user, errors, administration, *this)
{
    setObjectName("frmTTEditor");
    BuildLayout();
    BuildCommands();
    BuildStatusBar();
    KeepFilled(document, this, [this] { ShowTitle(); });
    connect(&document, &EditorDocument::Saved, this, &frmTTEditor::ShowTitle);
    connect(&document, &EditorDocument::LineSelected, this, &frmTTEditor::ShowTabOf);
}

frmTTEditor::~frmTTEditor()
{
    // The controls use the members, which would go first; a box that loses the focus even stores into the document.
    document.blockSignals(true);
    qApp->removeEventFilter(this);
    hide();
    delete takeCentralWidget();
    delete naming;
}

void frmTTEditor::BuildLayout()
{
    tabs = Named<QTabWidget>("EditorTab");
    besideTabs = new QSplitter;
    besideTabs->addWidget(new TimeTableView(document, simulation, lists.Words(), user));
    besideTabs->addWidget(tabs);
    besideTabs->setStretchFactor(0, 1);
    besideTabs->setChildrenCollapsible(false);

    graphic = new EditorGraphic(document, chooser, config, settings, user, errors);
    connect(graphic, &EditorGraphic::PrintRequested, this, &frmTTEditor::PlotRequested);
    connect(graphic, &EditorGraphic::PeakWindowMenuRequested, this, [this] { naming->Menu().popup(QCursor::pos()); });
    belowTabs = new QSplitter(Qt::Vertical);
    belowTabs->addWidget(besideTabs);
    belowTabs->addWidget(graphic);
    belowTabs->setStretchFactor(1, 1);
    belowTabs->setChildrenCollapsible(false);
    belowTabs->setContentsMargins(6, 4, 6, 2);
    setCentralWidget(belowTabs);
    naming = new PeakWindowNaming(document, this);
}

void frmTTEditor::BuildStatusBar()
{
    const auto addPanel = [this](int number, int stretch) {
        auto* panel = Named<QLabel>(Indexed("StatusBar", number));
        panel->setTextFormat(Qt::PlainText);
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        statusBar()->addPermanentWidget(panel, stretch);
        return panel;
    };
    methodStatus = addPanel(1, 1);
    const auto showReference = [panel = addPanel(2, 1)](const QString& title) {
        panel->setText(title.isEmpty() ? " No Resultfile loaded" : " " + title);
    };
    showReference({});
    connect(graphic, &EditorGraphic::ReferenceChanged, this, showReference);
    connect(graphic, &EditorGraphic::StatusChanged, addPanel(3, 2), &QLabel::setText);
}

void frmTTEditor::BuildTabs()
{
    const Result<formats::IniFile> settingsFile = formats::IniFile::Load(ToPath(folder.SettingsFile()));
    functionsTab = new FunctionsTab(document, simulation, lists, chooser, config, folder, user,
                                    TemperatureLimitsIn(settingsFile ? *settingsFile : formats::IniFile()));
    const auto add = [this](QWidget* tab, const QString& caption) {
        tab->setObjectName(Indexed("TabContainer", tabs->addTab(new TabPage(tab), caption) + 1));
    };
    add(new InformationTab(document), "Information");
    add(new ChecklistTab(document, user), "Checklist");
    add(new OptionsTab(document, files, user), "Options");
    add(new PrintoutTab(document, chooser, user), "Printout");
    add(new ActivityTab(document, chooser, user, errors), "Activity");
    add(functionsTab, "Functions");
    add(new ThresholdTab(document, lists, chooser, config, user), "Threshold");
    add(new SamplingTab(document, lists, user), "Sampling");
}

void frmTTEditor::RemoveTabs()
{
    while (tabs->count() > 0)
        delete tabs->widget(tabs->count() - 1);
}

void frmTTEditor::Open()
{
    if (!isVisible()) {
        RemoveTabs();
        document.Reset();
        BuildTabs();
        graphic->ReleaseTool();
        const QRect desktop = screen()->availableGeometry();
        const QSize size = FullSize.boundedTo(desktop.size());
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, desktop));
        ShowView(view == View::Graphic ? View::Graphic : View::Compact);
        if (view == View::Compact)
            viewCommand->setToolTip("Show Grafic");
        commands.SetPressed(Command::TimeTableEditor, true);
        // The control that has the focus would keep the Shift key to itself.
        qApp->installEventFilter(this);
    }
    BringUp(*this);
}

void frmTTEditor::OpenFile(const QString& path)
{
    if (!administration.CheckAuthority(security::Authority::EditControlFiles))
        return;
    Open();
    files.Load(path);
}

void frmTTEditor::RequestClose(std::function<void(bool)> then)
{
    if (files.HasUnsavedWork())
        BringUp(*this);
    files.OfferToSave([this, then](bool mayDrop) {
        if (mayDrop) {
            document.Reset();
            close();
        }
        then(mayDrop);
    });
}

void frmTTEditor::closeEvent(QCloseEvent* event)
{
    if (files.HasUnsavedWork()) {
        event->ignore();
        return RequestClose([](bool) {});
    }
    document.Reset();
    simulation.SetOn(false);
    qApp->removeEventFilter(this);
    commands.SetPressed(Command::TimeTableEditor, false);
}

void frmTTEditor::ShowView(View wanted)
{
    struct Look {
        const char* Next;
        const char* IconName;
    };
    constexpr std::array<Look, 3> Looks{{{"Show More", "arrow-down-double"},
                                         {"Show Graphic", "office-chart-line"},
                                         {"Hide Graphic", "arrow-up-double"}}};
    view = wanted;
    const Look& look = Looks[static_cast<std::size_t>(view)];
    viewCommand->setText(look.Next);
    viewCommand->setToolTip(look.Next);
    viewCommand->setIcon(Icon(look.IconName));
    graphic->setVisible(view == View::Graphic);
    layout()->activate();

    if (!isMaximized()) {
        const QRect desktop = screen()->availableGeometry();
        const int tall = std::min(FullSize.height(), desktop.height() - TitleBarHeight);
        resize(width(), view == View::Compact ? minimumSizeHint().height() : tall);
        if (view != View::Compact && geometry().top() + tall > desktop.bottom())
            move(x(), desktop.top() + (desktop.height() - tall - TitleBarHeight) / 2);
        layout()->activate();
    }
    // The tabs get the room they need, and the list and the graphic the rest; but the list keeps its own.
    int pageWidth = 0;
    for (int tab = 0; tab < tabs->count(); ++tab)
        pageWidth = std::max(pageWidth, static_cast<const TabPage*>(tabs->widget(tab))->PageWidth());
    if (const QWidget* page = tabs->currentWidget())
        pageWidth += tabs->minimumSizeHint().width() - page->minimumSizeHint().width();
    const int tabsWidth = pageWidth;
    besideTabs->setSizes({width() - tabsWidth, tabsWidth});
    belowTabs->setSizes({1, height()});
}

void frmTTEditor::ShowTitle()
{
    const QString& title = document.Title();
    setWindowTitle(ExeName() + " Time Table Editor" + (title.isEmpty() ? QString() : "  ( " + title + " )"));
    methodStatus->setText(title.isEmpty() ? " No Time Control File loaded" : " " + title);
}

void frmTTEditor::ShowTabOf(int line)
{
    if (line == NoLine)
        return;
    const bool threshold = document.Lines()[line].Function == method::TimeTableFunction::Threshold;
    tabs->setCurrentIndex(TabOf(threshold ? MethodPart::Thresholds : MethodPart::Functions));
}

void frmTTEditor::Print()
{
    document.TakeFields();
    emit PrintRequested();
}

bool frmTTEditor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool shift = (type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
                       static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift;
    if (shift && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this)
        functionsTab->ShowAvailability(type == QEvent::KeyPress && functionsTab->isVisible());
    else if (type == QEvent::WindowDeactivate && watched == this)
        functionsTab->ShowAvailability(false);
    return false;
}

} // namespace dv::editor
