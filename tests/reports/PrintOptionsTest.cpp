#include "ReportRig.h"
#include "common/ConfigurationStore.h"
#include "reports/ui/frmPrintOptions.h"
#include "results/ViewLoading.h"
#include "support/FakeBoard.h"
#include "support/Windows.h"

#include <QFontDialog>

namespace dv::reports {
namespace {

using namespace test;
using formats::ReportSection;
using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

struct PrintOptions : ReportRig {
    PrintOptions()
    {
        options = Everything();
        results::LoadView(results::ViewMode::Print, view, run);
        dialog.Open(run, view);
    }

    formats::PrintoutSettings& options = config.PrintOptions;
    results::StoredRun run = Load(Synthesis());
    results::ChromatogramView view;
    FakeBoard board;
    ConfigurationStore store{config, settings, folder, board, user, errors};
    frmPrintOptions dialog{options, store, printer, reports, user};
};

TEST_F(PrintOptions, EveryEditIsStoredAtOnceAndCancelUndoesNone)
{
    Click(dialog, "chkPrintContent(5)");
    Click(dialog, "chkPrintOption(2)");
    Click(dialog, "optOrientation(2)");
    Type(dialog, "txtHeadline", "  " + QString(101, 'x'));
    Type(dialog, "updDrawWidth", "2.5");
    Click(dialog, "cmdSelectFont");
    emit dialog.findChild<QFontDialog*>()->fontSelected(QFont("DejaVu Serif"));
    Click(dialog, "cmdCancel");

    formats::PrintoutSettings expected = Everything();
    expected.Set(ReportSection::RunProtocol, false);
    expected.Set(formats::ReportOption::Monochrome, true);
    expected.Orientation = formats::PageOrientation::Landscape;
    expected.Headline = std::string(100, 'x');
    expected.DrawWidth = 2.5f;
    expected.FontName = "DejaVu Serif";
    EXPECT_TRUE(options == expected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_THAT(Printouts(), IsEmpty());

    options = Everything();
    dialog.Open(run, view);
    EXPECT_TRUE(Find<QCheckBox>(dialog, "chkPrintContent(5)").isChecked());
    EXPECT_TRUE(Find<QAbstractButton>(dialog, "optOrientation(1)").isChecked());
    EXPECT_EQ(TextOf(dialog, "txtHeadline"), "Batch Record");
}

TEST_F(PrintOptions, ALogoOfTheRightSizeTakesThePlaceOfTheCompanyName)
{
    for (const auto& [name, height] : {std::pair{"LOGO.BMP", 42}, {"high.bmp", 43}}) {
        QImage picture(154, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(folder.File(name), "BMP");
        Click(dialog, "cmdSelectHeaderLogo");
        user.Pick(folder.File(name));
    }
    EXPECT_THAT(user.Texts, ElementsAre("Picture size has to be 154 x 42 Pixel!"));
    EXPECT_EQ(TextOf(dialog, "lblHeaderLogo"), " LOGO.BMP");
    SavePicture(dialog, "frmPrintOptions");

    Click(dialog, "cmdPrint");
    EXPECT_THAT(PdfPages(Printouts().at(0)).first(), Not(HasText(settings.Company.Name)));
}

TEST_F(PrintOptions, PrintSavesTheOptionsAndPrintsWhatTheWindowShowsByThen)
{
    view.ShowChannel = {2};
    Click(dialog, "cmdPrint");

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_THAT(ReadBytes("DrovaneView.cfg"), HasText("Batch Record"));
    ASSERT_EQ(Printouts().size(), 1);
    EXPECT_THAT(PdfPages(Printouts().first()).join(' ').simplified(),
                AllOf(HasText("Chromatogram Gamma"), Not(HasText("Chromatogram UV")), Not(HasText("UV 1 Precursor")),
                      HasText(settings.Company.Name), HasText("45.0 %")));

    dialog.Open(run, view);
    run = {};
    Click(dialog, "cmdPrint");
    EXPECT_EQ(user.Beeps, 1);
    EXPECT_EQ(Printouts().size(), 1);
}

} // namespace
} // namespace dv::reports
