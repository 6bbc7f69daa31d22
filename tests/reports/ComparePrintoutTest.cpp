#include "ReportRig.h"
#include "integration/Comparison.h"
#include "results/AxisScaling.h"

#include <QProcess>

namespace dv::reports {
namespace {

using test::HasText;
using testing::AllOf;
using testing::Not;

struct ComparePrintout : test::ReportRig {
    QString WriteRun(const QString& name, float apex = 3)
    {
        return test::SampleRun().Channel({.Number = 2, .Peaks = {{apex, 500}}}).Write(folder.File(name + ".rfp"));
    }

    void Compare(const QStringList& paths)
    {
        comparison.OpenResultFiles(paths);
        ASSERT_TRUE(results::ScaleGrafic(results::ViewMode::Compare, comparison.CompareView, config));
    }

    QStringList PrintedPages()
    {
        reports.PrintReconstruction(comparison);
        return test::PdfPages(Printouts().at(0));
    }

    /// Where the chart has something of that colour, in fractions of the sheet; null where it has nothing.
    QRectF Extent(const QColor& colour) const
    {
        QProcess::execute("pdftoppm", {"-singlefile", "-r", "100", Printouts().at(0), folder.File("Chart")});
        const QImage sheet(folder.File("Chart.ppm"));
        QRect found;
        for (int y = 0; y < sheet.height(); ++y) {
            for (int x = 0; x < sheet.width(); ++x)
                found |= sheet.pixel(x, y) == colour.rgb() ? QRect(x, y, 1, 1) : QRect();
        }
        return QTransform::fromScale(1.0 / sheet.width(), 1.0 / sheet.height()).mapRect(QRectF(found));
    }

    integration::Comparison comparison{user, errors};
};

TEST_F(ComparePrintout, CurvesAreStackedAsOnTheScreenAndAnUnreadableFileHasNone)
{
    config.PrintOptions.DrawWidth = 4;
    const QColor colours[] = {Qt::blue, Qt::magenta, Qt::darkGreen};
    for (int place = 0; const QColor& colour : colours)
        config.CompareColors[++place].PrinterColor = colour;
    Compare({WriteRun("A"), Write("B.rfp", "no result"), WriteRun("C" + QString(200, 'c'))});
    comparison.PlotOnScreen = {400, 200};
    comparison.SetOffsetMode(true);
    comparison.ShiftBy({20, 10});

    const QStringList pages = PrintedPages();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_THAT(pages[0], AllOf(HasText("DrovaneView Report"), HasText("Chromatogram Compare"), HasText("[ min ]")));
    EXPECT_THAT(pages[1].simplified(), AllOf(HasText("Chromatogram History A.rfp (Channel 2) B.rfp (Channel 2) Ccc"),
                                             HasText("Page 2 ( End of Document )")));

    // Two shifts are a tenth of the plot on the screen, each way.
    const QRectF first = Extent(colours[0]), third = Extent(colours[2]);
    EXPECT_NEAR(third.left() - first.left(), 0.1 * 0.7937, 0.003);
    EXPECT_NEAR(first.bottom() - third.bottom(), 0.1 * 0.5882, 0.003);
    EXPECT_TRUE(Extent(colours[1]).isNull());
}

TEST_F(ComparePrintout, TheChartPageCentresItsTitlesOnTheSheetWithItsNumberBelowThem)
{
    Compare({WriteRun("A")});
    reports.PrintReconstruction(comparison);
    const std::vector<test::PdfWord> words = test::PdfWords(Printouts().at(0));
    const auto centreOf = [&words](const QString& text) {
        const std::optional<QRectF> box = test::FindWords(words, text);
        EXPECT_TRUE(box) << text.toStdString();
        return box ? box->center().x() : -1;
    };
    EXPECT_NEAR(centreOf("DrovaneView Report"), 0.5, 0.003);
    EXPECT_NEAR(centreOf("Chromatogram Compare"), 0.5, 0.003);
    EXPECT_NEAR(centreOf("Page 1"), 0.51, 0.003);
    EXPECT_NEAR(centreOf("Page 2 ( End of Document )"), 0.51, 0.003);
}

TEST_F(ComparePrintout, AHundredFilesAreListedThirtyNineToAPage)
{
    QStringList paths;
    for (int number = 101; number <= 200; ++number)
        paths << WriteRun("Run" + QString::number(number), static_cast<float>(number) / 25);
    Compare(paths);

    const QStringList pages = PrintedPages();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_THAT((std::array{pages[1].count(".rfp"), pages[2].count(".rfp"), pages[3].count(".rfp")}),
                testing::ElementsAre(39, 39, 22));
    EXPECT_THAT(pages[2], AllOf(HasText("Run140"), HasText("Run178"), Not(HasText("End of Document"))));
    EXPECT_THAT(pages[3].simplified(), HasText("Run200.rfp (Channel 2) Page 4 ( End of Document )"));
}

TEST_F(ComparePrintout, AFailureIsReportedAndPrintsNothing)
{
    Compare({WriteRun("A")});
    config.PrintOptions.HeaderLogo = Write("Logo.bmp", "no picture").toStdString();
    reports.PrintReconstruction(comparison);
    EXPECT_EQ(user.LastText(), "Printer Error\r(Invalid picture)");
    EXPECT_THAT(LoggedErrors(), HasText("ModResultFile - PrintReconstruction"));
    EXPECT_THAT(Printouts(), testing::IsEmpty());
}

} // namespace
} // namespace dv::reports
