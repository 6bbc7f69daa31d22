#include "editor/ui/InformationTab.h"

#include "editor/ui/RecordFields.h"

namespace dv::editor {

InformationTab::InformationTab(EditorDocument& document)
{
    const auto fields = HeaderFields(document);
    auto* date = Named<QLabel>("lblDate");
    const auto showDate = [&document, date] {
        date->setText(FormatDateEnglish(document.Header().LastModification, "dddd, dd.mm.yyyy"));
    };
    KeepFilled(document, this, showDate);
    connect(&document, &EditorDocument::Saved, this, showDate);

    auto* form = new QFormLayout(this);
    form->setHorizontalSpacing(16);
    form->setVerticalSpacing(4);
    form->addRow("Author", fields.Text("txtAuthor", &TimeTableHeader::Author));
    form->addRow("Date", date);
    form->addRow("Comment", fields.Text("txtComment", &TimeTableHeader::Comment));
    for (int solvent = 1; solvent <= SolventCount; ++solvent) {
        form->addRow("Solvent " + QString(QChar('A' + solvent - 1)),
                     fields.Text(
                         Indexed("txtSolvInfo", solvent), [solvent](auto& header) -> auto& {
                             return header.SolventInfo[solvent];
                         }));
    }
    form->addRow("Column", fields.Text("txtColumnInfo", &TimeTableHeader::ColumnInfo));
    form->addRow("Sample", fields.Text("txtSampleInfo", &TimeTableHeader::SampleInfo));
}

} // namespace dv::editor
