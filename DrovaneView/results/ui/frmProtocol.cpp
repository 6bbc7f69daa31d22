#include "results/ui/frmProtocol.h"

#include "common/Text.h"
#include "common/TextTable.h"
#include "common/ui/Look.h"
#include "common/ui/Widgets.h"
#include "results/ResultRewriter.h"
#include "security/LoginPrompt.h"

#include <QFormLayout>
#include <QMenuBar>

namespace dv::results {
namespace {

constexpr QSize FirstSize{640, 480};

QLabel* MakeValueLabel(const QString& name)
{
    QLabel* label = MakePlainLabel(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString DateOf(const StoredRun& run)
{
    const bool fromProtocol = run.Header.StartTime == Date() && !run.Protocol.empty();
    return dv::FormatDateEnglish(fromProtocol ? run.Protocol.front().Time : run.Header.StartTime, "dd.mm.yyyy");
}

} // namespace

frmProtocol::frmProtocol(StoredRun& run, security::LoginPrompt& login, ResultRewriter& rewriter, QWidget* parent)
    : QWidget(parent, Qt::Window), run(run), login(login), rewriter(rewriter),
      lblFileName(MakeValueLabel("lblFileName")), lblDate(MakeValueLabel("lblDate")),
      lblSample(MakeValueLabel("lblSample")), lines(new TextTable({{"Time"}, {"     Event"}}, this)),
      signAction(Named<QAction>("MSign", Icon("document-sign"), "&Sign Protocol ...", this))
{
    setObjectName("frmProtocol");
    setWindowTitle("Protocol Viewer");
    resize(FirstSize);

    auto* menuBar = new QMenuBar;
    QMenu* signatureMenu = menuBar->addMenu("&Signature");
    signatureMenu->setObjectName("MSignature");
    signatureMenu->addAction(signAction);
    connect(signAction, &QAction::triggered, this, &frmProtocol::Sign);

    auto* heading = new QFormLayout;
    heading->setLabelAlignment(Qt::AlignRight);
    heading->addRow(MakeHeading(" Filename .:"), lblFileName);
    heading->addRow(MakeHeading(" Date .......:"), lblDate);
    heading->addRow(MakeHeading(" Sample ...:"), lblSample);
    // The other two texts begin with a blank.
    lblDate->setIndent(fontMetrics().horizontalAdvance(' '));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(heading);
    layout->addWidget(MakeGrid("grdProtocol", lines));
}

void frmProtocol::ShowRunProtocol()
{
    lblFileName->setText(" " + run.Title());
    lblDate->setText(run.IsLoaded() ? DateOf(run) : "");
    lblSample->setText(" " + run.SampleName());
    signAction->setEnabled(run.IsLoaded());

    std::vector<QStringList> rows;
    rows.reserve(run.Protocol.size());
    for (const formats::ProtocolLine& line : run.Protocol)
        rows.push_back({dv::FormatDateEnglish(line.Time, "hh:mm:ss"), ToQString(line.Text)});
    if (rows.empty())
        rows.push_back({"", ""});
    lines->SetRows(std::move(rows));
}

void frmProtocol::showEvent(QShowEvent* event)
{
    ShowRunProtocol();
    QWidget::showEvent(event);
}

void frmProtocol::Sign()
{
    // The signature is for the run on view now, whatever is loaded by the time the login ends.
    login.ShowLogin("Sign " + run.Title(), security::LoginState::Signature, this,
                    [this, signedRun = run](const security::LoginOutcome& outcome) {
                        if (outcome.LoginPassed)
                            StoreSignature(signedRun, outcome.Signature);
                    });
}

void frmProtocol::StoreSignature(const StoredRun& signedRun, const QString& signature)
{
    rewriter.SaveReconstProtocol(signedRun, signature, this, [this, path = signedRun.Path](auto protocol) {
        if (run.Path != path)
            return;
        run.Protocol = std::move(protocol);
        ShowRunProtocol();
        SelectGridRow(*findChild<QTableView*>(), lines->rowCount() - 1);
    });
}

} // namespace dv::results
