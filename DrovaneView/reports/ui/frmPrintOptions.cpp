#include "reports/ui/frmPrintOptions.h"

#include "common/ConfigurationStore.h"
#include "common/Operator.h"
#include "common/Printer.h"
#include "common/Text.h"
#include "common/ui/FormParts.h"
#include "common/ui/PrintoutControls.h"
#include "common/ui/Widgets.h"

#include <QRadioButton>

namespace dv::reports {
namespace {

using formats::PageOrientation;
using formats::ReportSection;

constexpr std::pair<ReportSection, const char*> Sections[] = {
    {ReportSection::Chromatogram, "Chromatogram"},          {ReportSection::IntegrationResults, "Integration Results"},
    {ReportSection::SynthesisResults, "Synthesis Results"}, {ReportSection::Checklist, "Checklist"},
    {ReportSection::RunProtocol, "Run Protocol"},           {ReportSection::ManualOperations, "Manual Operations"}};

} // namespace

QCheckBox* frmPrintOptions::MakeSwitch(const QString& name, auto entry, const QString& caption)
{
    auto* box = Named<QCheckBox>(Indexed(name, static_cast<int>(entry)), caption);
    connect(box, &QCheckBox::clicked, this, [this, entry](bool on) { options.Set(entry, on); });
    fillers.push_back([this, box, entry] { box->setChecked(options.Has(entry)); });
    return box;
}

frmPrintOptions::frmPrintOptions(formats::PrintoutSettings& options, ConfigurationStore& store, Printer& printer,
                                 ReportPrinter& reports, Operator& user)
    : options(options), store(store), printer(printer), reports(reports), user(user)
{
    setObjectName("frmPrintOptions");
    setWindowTitle(" Report Print Options");

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(BuildContent(), 0, 0, 2, 1);
    auto* switches = new QVBoxLayout;
    switches->addWidget(MakeSwitch("chkPrintOption", formats::ReportOption::Monochrome, "Monochrome Printout"));
    grid->addWidget(MakeGroup("Options ", switches), 0, 1);
    grid->addWidget(BuildOrientation(), 1, 1);
    grid->addWidget(BuildParameters(), 2, 0, 1, 2);
    grid->addWidget(BuildLogo(), 3, 0, 1, 2);
    grid->addLayout(BuildButtons(), 4, 0, 1, 2);
}

void frmPrintOptions::Open(const results::StoredRun& run, const results::ChromatogramView& view)
{
    shownRun = &run;
    shownView = &view;
    ShowOptions();
    BringUp(*this);
}

QWidget* frmPrintOptions::BuildContent()
{
    constexpr int Rows = 3;
    auto* grid = new QGridLayout;
    for (int index = 0; const auto& [section, caption] : Sections) {
        grid->addWidget(MakeSwitch("chkPrintContent", section, caption), index % Rows, index / Rows);
        ++index;
    }
    return MakeGroup("Content ", grid);
}

QWidget* frmPrintOptions::BuildOrientation()
{
    auto* row = new QHBoxLayout;
    const auto add = [this, row](PageOrientation orientation, const QString& caption) {
        auto* button = Named<QRadioButton>(Indexed("optOrientation", static_cast<int>(orientation)), caption);
        connect(button, &QRadioButton::clicked, this, [this, orientation] { options.Orientation = orientation; });
        row->addWidget(button);
        return button;
    };
    QRadioButton* portrait = add(PageOrientation::Portrait, "Portrait");
    QRadioButton* landscape = add(PageOrientation::Landscape, "Landscape");
    fillers.push_back(
        [=, this] { (options.Orientation == PageOrientation::Landscape ? landscape : portrait)->setChecked(true); });
    return MakeGroup("Orientation ", row);
}

QWidget* frmPrintOptions::BuildParameters()
{
    auto* headline = Named<QLineEdit>("txtHeadline");
    headline->setAlignment(Qt::AlignCenter);
    connect(headline, &QLineEdit::textEdited, this,
            [this](const QString& text) { options.Headline = Trim(text).toStdString(); });

    QLabel* fontName = MakeDisplay("lblFontName");
    QPushButton* selectFont =
        MakeBrowseButton("cmdSelectFont", "Please note: only font will be used, style and size are fixed.", [this] {
            ChooseFontFamily(ToQString(options.FontName), *this, [this](const QString& family) {
                options.FontName = family.toStdString();
                ShowOptions();
            });
        });

    QDoubleSpinBox* width = MakeDrawWidthBox();
    connect(width, &QDoubleSpinBox::valueChanged, this,
            [this](double value) { options.DrawWidth = static_cast<float>(value); });

    fillers.push_back([=, this] {
        headline->setText(ToQString(options.Headline));
        fontName->setText(" " + ToQString(options.FontName));
        const QSignalBlocker quiet(width);
        width->setValue(options.DrawWidth);
    });

    auto* form = new QFormLayout;
    form->addRow("Headline Text", headline);
    form->addRow("Text Font", InRow({fontName, selectFont}));
    form->addRow("Chromatogram Linewidth", width);
    return MakeGroup("Parameter ", form);
}

QWidget* frmPrintOptions::BuildLogo()
{
    QLabel* name = MakeDisplay("lblHeaderLogo");
    QLabel* picture = MakeLogoPicture();
    fillers.push_back([=, this] {
        name->setText(ExtractFileName(ToQString(options.HeaderLogo)));
        ShowLogo(*picture, ToQString(options.HeaderLogo));
    });

    QLayout* row =
        InRow({name, MakeBrowseButton("cmdSelectHeaderLogo", "Select Header Logo", [this] { ChooseLogo(); })});
    row->addWidget(picture);
    return MakeGroup("Company Logo ", row);
}

QLayout* frmPrintOptions::BuildButtons()
{
    QPushButton* print = MakeButton("cmdPrint", "Print", "document-print", [this] { Print(); });
    print->setDefault(true);
    return MakeButtonRow({print, MakeButton("cmdCancel", "Cancel", "dialog-cancel", [this] { close(); })});
}

void frmPrintOptions::ShowOptions()
{
    for (const auto& fill : fillers)
        fill();
}

void frmPrintOptions::ChooseLogo()
{
    const FileRequest request{.Title = "Select Header Logo",
                              .Filter = "Windows Bitmap (*.bmp)",
                              .Folder = ExtractPath(ToQString(options.HeaderLogo)),
                              .DefaultExtension = "BMP"};
    user.ChooseFile(request, this, [this](const QString& path) {
        if (!path.contains("bmp", Qt::CaseInsensitive) || !CheckLogoSize(path, user))
            return;
        options.HeaderLogo = path.toStdString();
        ShowOptions();
    });
}

void frmPrintOptions::Print()
{
    store.SaveConfiguration();
    close();
    // The run is looked at only once a printer is chosen, and its window may have been emptied by then.
    printer.SelectPrinter(this, [this] {
        if (shownRun->IsLoaded())
            reports.PrintReport(*shownRun, *shownView, options);
        else
            user.Beep();
    });
}

} // namespace dv::reports
