#include "editor/ui/ActivityTab.h"

#include "editor/ui/DecayFields.h"
#include "formats/ResultFile.h"

namespace dv::editor {
namespace {

using Table = method::QuantificationTable;

/// In ascending order of their numbers.
Result<std::vector<formats::ResultChannelHeader>> ReadChannelHeaders(const QString& path)
{
    const Result<std::string> bytes = formats::ReadResultFileBytes(ToPath(path));
    if (!bytes)
        return bytes.Error();
    const auto stored = formats::FindChannels(*bytes);
    if (!stored)
        return stored.Error();
    std::vector<formats::ResultChannelHeader> headers;
    std::ranges::transform(*stored, std::back_inserter(headers), &formats::StoredChannel::Header);
    std::ranges::stable_sort(headers, {}, &formats::ResultChannelHeader::Channel);
    return headers;
}

} // namespace

ActivityTab::ActivityTab(EditorDocument& document, const FileChooser& chooser, Operator& user, ErrorLog& errors)
    : document(document), quantification(document.Current().Quantification), user(user), errors(errors),
      fileName(MakeDisplay("lblResultFile")), channels(MakeList("CboChannel", {}, 14)),
      table(new TextTable({{"No.", Qt::AlignRight},
                           {"Peak Name"},
                           {"Ret.-Time", Qt::AlignRight},
                           {"+%", Qt::AlignRight},
                           {"Amount", Qt::AlignRight},
                           {"Response", Qt::AlignRight}},
                          this)),
      grid(MakeGrid("grdQuantification", table))
{
    QBoxLayout* page = InColumn({new DecayFields(document)});
    page->addLayout(BuildCalibration(chooser));
    page->addLayout(BuildLines(), 1);
    setLayout(page);

    KeepFilled(document, this, [this] { ShowQuantificationTable(NoLine); });
    connect(&document, &EditorDocument::Replaced, this, [this](EditorDocument::Origin origin) {
        if (origin != EditorDocument::Origin::Imported)
            ForgetCalibrationFile();
    });
    ForgetCalibrationFile();
}

QLayout* ActivityTab::BuildCalibration(const FileChooser& chooser)
{
    const QString title = "Open Resultfile";
    QPushButton* open = MakeBrowseButton("cmdOpenResultFile", title, [this, &chooser, title] {
        chooser.ChooseResultFile(title, this, [this](const QString& path) { OpenCalibrationFile(path); });
    });
    channels->setToolTip("The channel to calibrate with");
    connect(channels, &QComboBox::activated, this, &ActivityTab::TakeChannel);
    return InRow({new QLabel("Calibration Resultfile"), fileName, open, channels,
                  MakeButton("cmdCalibrate", "Calibrate", {}, [this] { Calibrate(); })});
}

QLayout* ActivityTab::BuildLines()
{
    constexpr std::array Names{"lblNo", "tName", "trTime", "tProz", "tAmount", "lblResponce"};
    constexpr std::array Characters{6, 0, 13, 9, 15, 16};
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(0);
    for (int column = 0; column < ColumnCount; ++column) {
        QLineEdit* box = entry[column] = Named<QLineEdit>(Names[column]);
        box->setEnabled(column != Number && column != Response);
        box->setToolTip(table->headerData(column, Qt::Horizontal).toString());
        box->setPlaceholderText(box->toolTip());
        boxes->addWidget(box);
        if (column == PeakName)
            continue;
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(fontMetrics().averageCharWidth() * Characters[column]);
        grid->setColumnWidth(column, box->width());
    }
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setSectionResizeMode(PeakName, QHeaderView::Stretch);
    grid->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ActivityTab::ShowSelectedLine);
    connect(grid, &QTableView::clicked, this, &ActivityTab::ShowSelectedLine);

    QBoxLayout* lines = InColumn({grid});
    lines->setStretch(0, 1);
    lines->setSpacing(2);
    lines->addLayout(boxes);
    QBoxLayout* buttons = InColumn(
        MakeEditButtons("QuantificationLine", {[this] { Insert(); }, [this] { Overwrite(); }, [this] { Delete(); }}));
    buttons->insertStretch(0);
    auto* row = new QHBoxLayout;
    row->addLayout(lines, 1);
    row->addLayout(buttons);
    return row;
}

void ActivityTab::OpenCalibrationFile(const QString& path)
{
    const auto headers = ReadChannelHeaders(path);
    if (!headers)
        return errors.Report("Error while Loading Resultfile", "frmTTEditor - OpenResultFile", headers.Error());
    if (headers->empty())
        return user.Notify(ErrorMessage("ResultFile has no Data !"));

    calibrationFile = path;
    fileName->setText(FileNameOf(path));
    channels->clear();
    for (const formats::ResultChannelHeader& header : *headers)
        channels->addItem(ToQString(header.Name), static_cast<int>(header.Channel));
    channels->setEnabled(true);
    TakeChannel();
}

void ActivityTab::ForgetCalibrationFile()
{
    calibrationFile.clear();
    fileName->clear();
    channels->clear();
    channels->setEnabled(false);
    for (QLineEdit* box : entry)
        box->clear();
}

void ActivityTab::TakeChannel()
{
    const auto channel = static_cast<std::int16_t>(channels->currentData().toInt());
    document.EditQuantification([channel](Table& changed) { changed.CalibrationChannel = channel; });
}

void ActivityTab::Calibrate()
{
    if (!InRange(quantification.CalibrationChannel, 1, MaxChannels))
        return;
    document.EditQuantification([this](Table& changed) {
        method::Calibrate(changed, calibrationFile, changed.CalibrationChannel, user, errors);
    });
    ShowQuantificationTable(SelectedRow(*grid));
}

void ActivityTab::ShowQuantificationTable(int selected)
{
    std::vector<QStringList> rows;
    for (const formats::QuantificationLine& line : quantification.UsedLines()) {
        rows.push_back({QString::number(rows.size() + 1), ToQString(line.PeakName),
                        FormatInvariant(line.RetentionTime, "#0.00"), FormatInvariant(line.WindowPercent, "#0"),
                        FormatInvariant(line.Amount, "#0.0000"), FormatInvariant(line.Response, "0.0000e+00")});
    }
    grid->clearSelection();
    table->SetRows(std::move(rows));
    SelectGridRow(*grid, std::min(selected, table->rowCount() - 1));
}

void ActivityTab::ShowSelectedLine()
{
    if (const int row = SelectedRow(*grid); row >= 0) {
        for (int column = 0; column < ColumnCount; ++column)
            entry[column]->setText(table->index(row, column).data().toString());
    }
}

void ActivityTab::Insert()
{
    if (quantification.LineCount >= formats::MaxQuantificationLines)
        return user.Notify({"The maximum are 10 calibrations"});
    for (const Column column : {PeakName, RetentionTime, Window, Amount}) {
        if (Trim(entry[column]->text()).isEmpty())
            return Refuse(user, entry[column]);
    }
    Write(NoLine);
}

void ActivityTab::Overwrite()
{
    const int line = SelectedRow(*grid);
    line < 0 ? user.Beep() : Write(line);
}

void ActivityTab::Write(int line)
{
    const method::QuantificationDraft draft{entry[PeakName]->text(), entry[RetentionTime]->text(),
                                            entry[Window]->text(), entry[Amount]->text()};
    document.EditQuantification(
        [&](Table& changed) { line = method::SetQuantificationLine(changed, draft, line).value_or(NoLine); });
    ShowQuantificationTable(line);
}

void ActivityTab::Delete()
{
    const int line = SelectedRow(*grid);
    document.EditQuantification([line](Table& changed) { method::DeleteQuantificationLine(changed, line); });
    ShowQuantificationTable(line);
}

} // namespace dv::editor
