#include "run/ui/SampleWindows.h"

#include "common/ui/Look.h"
#include "common/ui/Widgets.h"

#include <QGridLayout>
#include <QPlainTextEdit>

namespace dv::run {
namespace {

constexpr int IconSize = 48;
constexpr QSize InformationSize{340, 150};

/// What the two windows have in common. Returns the layout, for what is to stand below.
QVBoxLayout* LayOut(QDialog& window, QLineEdit* id, QPlainTextEdit* information)
{
    window.setWindowTitle(" Sample Information");
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    id->setAlignment(Qt::AlignCenter);
    information->setTabChangesFocus(true);
    information->setFixedSize(InformationSize);

    auto* picture = new QLabel;
    picture->setPixmap(Icon("sample-id").pixmap(IconSize));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Sample ID  :"), 0, 0, Qt::AlignRight);
    grid->addWidget(id, 0, 1);
    grid->addWidget(new QLabel("Information :"), 1, 0, Qt::AlignRight);
    grid->addWidget(information, 1, 1, 2, 1);
    grid->addWidget(picture, 2, 0, Qt::AlignCenter);
    grid->setRowMinimumHeight(1, id->sizeHint().height());
    grid->setRowStretch(2, 1);

    auto* layout = new QVBoxLayout(&window);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    return layout;
}

} // namespace

frmSampleId::frmSampleId()
    : txtSampleId(Named<QLineEdit>("txtSampleId")), txtSampleInformation(Named<QPlainTextEdit>("txtSampleInformation"))
{
    setObjectName("frmSampleId");
    LayOut(*this, txtSampleId, txtSampleInformation)
        ->addLayout(MakeButtonRow({MakeButton("cmdOK", "OK", "dialog-ok", [this] { accept(); }),
                                   MakeButton("cmdCancel", "Cancel", "dialog-cancel", [this] { reject(); })}));
}

void frmSampleId::Clear()
{
    txtSampleId->clear();
    txtSampleInformation->clear();
    txtSampleId->setFocus();
}

Sample frmSampleId::Entered() const
{
    return {txtSampleId->text(), txtSampleInformation->toPlainText().replace("\n", "\r\n")};
}

frmSampleInformation::frmSampleInformation()
    : lblSampleID(Named<QLineEdit>("lblSampleID")), lblSampleInformation(Named<QPlainTextEdit>("lblSampleInformation"))
{
    setObjectName("frmSampleInformation");
    setWindowFlag(Qt::Tool);
    lblSampleID->setReadOnly(true);
    lblSampleInformation->setReadOnly(true);
    LayOut(*this, lblSampleID, lblSampleInformation);
    connect(this, &QDialog::finished, this, &frmSampleInformation::Closed);
}

void frmSampleInformation::ShowInformation(const QString& sampleId, const QString& additionalInformation)
{
    BringUp(*this);
    lblSampleID->setText(sampleId);
    lblSampleInformation->setPlainText(additionalInformation);
}

} // namespace dv::run
