#include "editor/ui/PrintoutTab.h"

#include "common/ui/PrintoutControls.h"

namespace dv::editor {
namespace {

using Printout = formats::PrintoutSettings;

} // namespace

PrintoutTab::PrintoutTab(EditorDocument& document, const FileChooser& chooser, Operator& user)
    : printout(document.Current().Printout), user(user), fields(document, printout, &EditorDocument::EditPrintout),
      fontName(MakeDisplay("lblFontName")), logoName(MakeDisplay("lblHeaderLogo")), logo(MakeLogoPicture())
{
    QButtonGroup* orientations =
        fields.Choice(MakeOptions("optOrientation", {"Portrait", "Landscape"}, *this, 1), &Printout::Orientation);
    QBoxLayout* orientation = InRow(*orientations);
    orientation->setDirection(QBoxLayout::TopToBottom);

    auto* page = new QVBoxLayout(this);
    page->addLayout(InRow({BuildContent(), BuildOptions(), MakeGroup("Orientation", orientation)}));
    page->addLayout(InRow({BuildParameters(), BuildLogo(chooser)}));
    page->addStretch();
    KeepFilled(document, this, [this] { ShowFontAndLogo(); });
}

QWidget* PrintoutTab::BuildContent()
{
    constexpr std::array Sections{"Chromatogram", "Peak Results", "Synthesis Results",
                                  "Checklist",    "Run Protocol", "Manual Operations"};
    constexpr int Rows = 2;
    auto* grid = new QGridLayout;
    for (int index = 0; index < std::ssize(Sections); ++index) {
        const auto flag = [index](auto& settings) -> auto&
        {
            return settings.PrintContent[index + 1];
        };
        grid->addWidget(fields.Switch(Indexed("chkPrintContent", index + 1), Sections[index], flag), index % Rows,
                        index / Rows);
    }
    return MakeGroup("Content", grid);
}

QWidget* PrintoutTab::BuildOptions()
{
    const auto box = [this](formats::ReportOption option, const QString& caption) {
        const int index = static_cast<int>(option);
        return fields.Switch(
            Indexed("chkPrintOption", index),
            caption, [index](auto& settings) -> auto& { return settings.PrintOption[index]; });
    };
    return MakeGroup("Options", InColumn({box(formats::ReportOption::AutomaticReportPrinting, "Automatic Printout"),
                                          box(formats::ReportOption::Monochrome, "Monochrome Printout")}));
}

QWidget* PrintoutTab::BuildParameters()
{
    QDoubleSpinBox* width = MakeDrawWidthBox();
    fields.Show(width, &Printout::DrawWidth, [width](float stored) {
        const QSignalBlocker quiet(width);
        width->setValue(stored);
    });
    connect(width, &QDoubleSpinBox::valueChanged, this,
            [this](double value) { fields.Store(&Printout::DrawWidth, value); });

    auto* form = new QFormLayout;
    form->addRow("Headline Text", fields.Text("txtHeadline", &Printout::Headline));
    form->addRow("Text Font",
                 InRow({fontName, MakeBrowseButton("cmdSelectFont", "Select Font", [this] { ChooseFont(); })}));
    form->addRow("Chromatogram Linewidth", width);
    return MakeGroup("Parameter", form);
}

QWidget* PrintoutTab::BuildLogo(const FileChooser& chooser)
{
    QPushButton* select = MakeBrowseButton("cmdSelectHeaderLogo", "Select Company Logo", [this, &chooser] {
        chooser.ChooseLogo(ToQString(printout.HeaderLogo), this, [this](const QString& path) { TakeLogo(path); });
    });
    QBoxLayout* column = InColumn({logo});
    column->addLayout(InRow({logoName, select}));
    return MakeGroup("Company Logo", column);
}

void PrintoutTab::ChooseFont()
{
    ChooseFontFamily(ToQString(printout.FontName), *this, [this](const QString& family) {
        fields.Store(&Printout::FontName, family.toStdString());
        ShowFontAndLogo();
    });
}

void PrintoutTab::TakeLogo(const QString& path)
{
    if (!CheckLogoSize(path, user))
        return;
    fields.Store(&Printout::HeaderLogo, path.toStdString());
    ShowFontAndLogo();
}

void PrintoutTab::ShowFontAndLogo()
{
    const QString path = ToQString(printout.HeaderLogo);
    fontName->setText(" " + ToQString(printout.FontName));
    logoName->setText(ExtractFileName(path));
    ShowLogo(*logo, path);
}

} // namespace dv::editor
