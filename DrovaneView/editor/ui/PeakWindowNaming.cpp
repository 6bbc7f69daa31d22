#include "editor/ui/PeakWindowNaming.h"

#include "editor/ui/Controls.h"

namespace dv::editor {

PeakWindowNaming::PeakWindowNaming(EditorDocument& document, QWidget* editor)
    : QDialog(editor), document(document), caption(new QLabel), name(Named<QLineEdit>("txtPWinName")),
      menu(Named<QMenu>("MPopUp1", editor))
{
    setObjectName("PWinNamePanel");
    setWindowTitle("Peakwindow");
    name->setMinimumWidth(fontMetrics().averageCharWidth() * 44);
    const auto confirmAndSort = [this, &document] {
        Confirm();
        document.SortPeakWindows();
    };
    QBoxLayout* buttons = InRow({MakeButton("cmdPeakNameOK", "OK", "dialog-ok-apply", confirmAndSort),
                                 MakeButton("cmdPeakNameCancel", "Cancel", "dialog-cancel", [this] { reject(); })});
    buttons->insertStretch(0);
    QBoxLayout* page = InColumn({caption, name});
    page->addLayout(buttons);
    page->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(page);

    connect(name, &QLineEdit::returnPressed, this, &PeakWindowNaming::Confirm);
    connect(&document, &EditorDocument::PeakWindowNameWanted, this, [this] { Ask("Create New Peakwindow :"); });
    connect(&document, &EditorDocument::Replaced, this, &QDialog::reject);
    menu->addAction("&Rename", this, [this] { Ask("Rename Peakwindow :"); })->setObjectName("MRenamePWin");
    menu->addAction("&Delete", &document, &EditorDocument::DeleteSelectedPeakWindow)->setObjectName("MDeletePWin");
}

void PeakWindowNaming::Ask(const QString& prompt)
{
    document.TakeFields();
    caption->setText(prompt);
    name->setText(ToQString(document.ShownPeakWindow().Name));
    open();
    SelectAllText(*name);
}

void PeakWindowNaming::Confirm()
{
    document.ConfirmPeakWindowName(name->text());
    accept();
}

void PeakWindowNaming::reject()
{
    document.CancelPeakWindowName();
    QDialog::reject();
}

} // namespace dv::editor
