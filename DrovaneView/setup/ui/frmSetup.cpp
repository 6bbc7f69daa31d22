#include "setup/ui/frmSetup.h"

#include "common/ui/Look.h"
#include "setup/ui/Controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>

namespace dv::setup {
namespace {

QString Caption()
{
    return ExeName() + " Setup";
}

constexpr const char* StyleSheet = R"(
    QGroupBox { background: %1; border: 1px solid palette(midlight); border-radius: 6px;
                padding: 24px 4px 2px 4px; font-weight: bold; }
    QGroupBox::title { subcontrol-origin: padding; left: 11px; top: 9px; }
    QToolButton[pin] { background: palette(button); border: 1px solid palette(mid); border-radius: 4px; }
    QToolButton[pin]:checked { background: palette(highlight); color: palette(highlighted-text); }
    QToolButton[pin]:focus { border-color: palette(text); }
    #tabSetup { background: palette(base); border: none; border-right: 1px solid palette(midlight); padding: 8px 0; outline: none; }
    #tabSetup::item { padding: 7px 6px; border-left: 3px solid transparent; }
    #tabSetup::item:selected { background: palette(window); color: palette(text); border-color: palette(highlight); }
)";

/// Paper in a light theme. In a dark one a shade above the window: check boxes and option buttons are filled with
/// the base colour and would vanish on it.
QString PanelColour()
{
    return IsDarkTheme() ? QApplication::palette().window().color().lighter(112).name() : "palette(base)";
}

QPushButton* ButtonFor(QAction* action, const QString& name)
{
    QPushButton* button = MakeButton(name, action->text(), {}, [action] { action->trigger(); });
    button->setIcon(action->icon());
    QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    return button;
}

} // namespace

frmSetup::frmSetup(SetupSession& session, const ConfigurationStore& store,
                   const security::Administration& administration, security::Protocol& protocol, Operator& user,
                   ErrorLog& errors)
    : session(session), store(store), administration(administration), protocol(protocol), user(user), errors(errors),
      tabs(Named<QListWidget>("tabSetup")), containers(new QStackedWidget), pageTitle(MakeHeading({})),
      validatedNote(MakeHeading("Validated!  Changes can not be saved."))
{
    setObjectName("frmSetup");
    setWindowTitle(Caption());
    setWindowIcon(Icon("program-setup"));
    setStyleSheet(QString(StyleSheet).arg(PanelColour()));
    resize(1220, 680);
    tabs->setIconSize({22, 22});
    tabs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont large = pageTitle->font();
    large.setPointSizeF(large.pointSizeF() * 1.35);
    pageTitle->setFont(large);

    auto* body = new QHBoxLayout(this);
    body->setMenuBar(MakeMenu());
    body->setContentsMargins({});
    body->setSpacing(0);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(16, 10, 16, 10);
    content->setSpacing(8);
    content->addWidget(pageTitle);
    content->addWidget(containers, 1);
    content->addLayout(MakeFoot());
    body->addWidget(tabs);
    body->addLayout(content, 1);

    connect(tabs, &QListWidget::currentRowChanged, this, [this](int row) {
        RefreshLists();
        containers->setCurrentIndex(row);
        pageTitle->setText(tabs->item(row)->text());
    });
    MakePageKeys();
    connect(&session, &SetupSession::CopyBackRequested, this, &frmSetup::GetSetupParameter);
    connect(&store, &ConfigurationStore::ValidatedChanged, this, &frmSetup::ShowValidated);
}

void frmSetup::MakePageKeys()
{
    // As on a tab strip, from wherever the focus is, and round from the last page to the first.
    const auto step = [this](int by) {
        if (const int count = tabs->count(); count > 0)
            tabs->setCurrentRow((tabs->currentRow() + by + count) % count);
    };
    const std::pair<QKeyCombination, int> keys[] = {{Qt::CTRL | Qt::Key_Tab, 1},
                                                    {Qt::CTRL | Qt::Key_PageDown, 1},
                                                    {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
                                                    {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
                                                    {Qt::CTRL | Qt::Key_PageUp, -1}};
    for (const auto& [key, by] : keys)
        new QShortcut(QKeySequence(key), this, [step, by] { step(by); });
}

QWidget* frmSetup::MakeMenu()
{
    auto* bar = new QMenuBar;
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("MFile");
    const auto add = [&](const char* name, const QString& text, const char* icon, std::function<void()> chosen) {
        QAction* action = file->addAction(Icon(icon), text, this, [this, chosen] {
            FinishTyping();
            chosen();
        });
        action->setObjectName(name);
        return action;
    };
    backup = add("MBackupSetup", " &Backup Setup", "document-export", [this] { AskToBackup(); });
    add("MRestoreSetup", " &Restore Setup", "document-import", [this] { AskToRestore(); });
    file->addSeparator();
    add("MPrintSetup", " &Print Setup", "document-print", [this] { emit PrintRequested(); });
    file->addSeparator();
    cancel = add("MCancel", " Exit &without Saving", "dialog-cancel", [this] {
        LogModified();
        Discard();
    });
    exit = add("MExit", " Save && E&xit", "document-save", [this] { ExitIfSaved(session.Save()); });
    return bar;
}

QLayout* frmSetup::MakeFoot()
{
    QHBoxLayout* foot = MakeRow({validatedNote});
    foot->addWidget(ButtonFor(cancel, "cmdCancel"));
    foot->addWidget(ButtonFor(exit, "cmdExit"));
    return foot;
}

void frmSetup::AddPage(const QString& title, const QString& icon, SetupPage* page)
{
    pages.push_back(page);
    page->setObjectName(Indexed("TabContainer", static_cast<int>(pages.size())));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    containers->addWidget(scroll);
    tabs->addItem(new QListWidgetItem(Icon(icon), title));
    constexpr int IconAndPadding = 70;
    tabs->setFixedWidth(std::max(tabs->minimumWidth(), fontMetrics().horizontalAdvance(title) + IconAndPadding));
}

void frmSetup::Open()
{
    if (!isVisible()) {
        session.Begin();
        tabs->setCurrentRow(0);
        FormUpdate();
    }
    BringUp(*this);
}

void frmSetup::FormUpdate()
{
    ShowValidated();
    for (SetupPage* page : pages)
        page->Fill();
    for (const QComboBox* list : findChildren<QComboBox*>()) {
        if (const auto* choice = dynamic_cast<const ChoiceBox*>(list); choice && choice->IsUnmatched()) {
            user.Beep();
            errors.LogError("frmSetup - FormUpdate", "Invalid property value (" + list->objectName() + ")");
        }
    }
}

void frmSetup::GetSetupParameter()
{
    FinishTyping();
    for (SetupPage* page : pages)
        page->CopyBack();
}

void frmSetup::RefreshLists()
{
    for (SetupPage* page : pages)
        page->RefreshLists();
}

void frmSetup::FinishTyping()
{
    for (SetupPage* page : pages)
        page->FinishTyping();
}

void frmSetup::ShowValidated()
{
    backup->setEnabled(!store.Validated());
    exit->setEnabled(!store.Validated());
    validatedNote->setVisible(store.Validated());
}

void frmSetup::Ask(const Message& question, Buttons buttons, std::function<void(Answer)> then)
{
    user.Ask(question, buttons, this, [this, then = std::move(then)](Answer answer) {
        if (isVisible())
            then(answer);
    });
}

void frmSetup::AskToBackup()
{
    Ask({"Do You really want to backup your Setup ?", Severity::Question, ""}, Buttons::YesNo, [this](Answer answer) {
        if (answer == Answer::Yes)
            session.Backup();
    });
}

void frmSetup::AskToRestore()
{
    Ask({"Do You really want to restore your Setup ?", Severity::Question, ""}, Buttons::YesNo, [this](Answer answer) {
        if (answer == Answer::Yes)
            session.Restore(this, [this] { FormUpdate(); });
    });
}

void frmSetup::closeEvent(QCloseEvent* event)
{
    if (!isVisible())
        return;
    event->ignore();
    FinishTyping();
    Ask({"Save current changes ?", Severity::Question, Caption()}, Buttons::YesNoCancel, [this](Answer answer) {
        if (answer == Answer::Yes)
            SaveOnClose();
        else if (answer == Answer::No)
            Discard();
    });
}

void frmSetup::SaveOnClose()
{
    const auto isAdministrator = [this] { return administration.Holds(security::Authority::UserAdministration); };
    if (!store.Validated())
        return ExitIfSaved(session.Save());
    if (!isAdministrator()) {
        return Ask(
            {"Can not save Changes in Validated System, exit without saving ?", Severity::Information, Caption()},
            Buttons::OkCancel, [this](Answer answer) {
                if (answer == Answer::Yes)
                    Discard();
            });
    }
    Ask({"Can not save changes in validated system, unvalidate and save?", Severity::Information, Caption()},
        Buttons::YesNoCancel, [this, isAdministrator](Answer answer) {
            if (answer == Answer::Yes && isAdministrator())
                ExitIfSaved(session.UnvalidateAndSave());
            else if (answer == Answer::No)
                Discard();
        });
}

void frmSetup::CloseForShutDown()
{
    if (!isVisible())
        return;
    FinishTyping();
    LogModified();
    Leave();
}

void frmSetup::ExitIfSaved(bool saved)
{
    if (!saved)
        return;
    LogModified();
    Leave();
}

void frmSetup::Discard()
{
    session.Discard();
    Leave();
}

void frmSetup::Leave()
{
    hide();
    session.End();
}

void frmSetup::LogModified()
{
    protocol.AddToProtocol("Setup modified", security::ProtocolScope::DailyLogOnly);
}

} // namespace dv::setup
