#include "visualisation/LayoutFile.h"
#include "VisualisationTest.h"

namespace dv::test {
namespace {

using namespace visualisation;
using Files = VisualisationTest;

TEST_F(Files, TheShippedCatalogueIsComplete)
{
    const Catalogue& catalogue = vis.store.ObjectCatalogue();
    EXPECT_EQ(catalogue.Find(37)->Name, "Notification Label");
    EXPECT_EQ(catalogue.Find(40)->Name, "Information Display");
    EXPECT_EQ(catalogue.Find(45)->Name, "Value Label 2");
    EXPECT_EQ(catalogue.Find(catalogue.RowObjects().front())->Class(), ObjectClass::Picture);
    for (const int kind : catalogue.RowObjects()) {
        ASSERT_NE(kind, 0);
        const auto sheet = LoadSheet(folder, *catalogue.Find(kind));
        ASSERT_TRUE(sheet) << kind;
        EXPECT_TRUE(sheet->Columns == 1 || sheet->Cell(0) != sheet->Cell(1)) << kind;
        EXPECT_TRUE(sheet->Cell(sheet->Rows * sheet->Columns).isNull());
    }
    EXPECT_EQ(user.Texts, QStringList());
}

TEST_F(Files, ALayoutIsWrittenBackByteForByte)
{
    const QByteArray layout = "\r\n"
                              "3,Valve 1 ( 2 Pos )\r\n"
                              "1,1007,-45,3,4\r\n"
                              "2,3000,450,37,0,First line<CR>second \xB5l,Arial,1,-1,0,0,9,0\r\n"
                              "1,30,45,37,0,\"One, two\",\"Sans, wide\",0,0,-1,-1,12,255\r\n"
                              "0,Pump Status\r\n"
                              "1,Value2 Temperature\r\n"
                              "1,15,30,45,0,\"  0.0 \xB0"
                              "C\"\r\n"
                              "1,Information Display\r\n"
                              "1,0,0,40,0,Arial,1,-1,0,0,9,16711680\r\n";
    ASSERT_TRUE(Load(layout));
    EXPECT_EQ(Entries()[0].Objects[1].Style.Text, "First line\r\nsecond µl");
    EXPECT_EQ(Entries()[0].Objects[2].Style.ForeColor, QColor(Qt::red));
    EXPECT_EQ(EncodeLayout(vis.store.Model()), layout);

    vis.store.Edit([](Diagram& diagram) { diagram.DeviceEntries[0].Objects[1].Style.Text = "\"Hot\" zone"; });
    ASSERT_TRUE(Load(EncodeLayout(vis.store.Model())));
    EXPECT_EQ(Entries()[0].Objects[1].Style.Text, "'Hot' zone");
}

TEST_F(Files, ReadingDropsDuplicatesNoneAndALastEmptyEntry)
{
    ASSERT_TRUE(Load("..\\..\\Preparative HPLC.bmp\r\n4,None\r\n2,Pump Status\r\n1,10,0,1,0\r\n1,20,0,1,0\r\n"
                     "1,System Preset\r\n1,30,0,1,0\r\n0,Virtual Switch 1\r\n"));
    EXPECT_EQ(EncodeLayout(vis.store.Model()), "Preparative HPLC.bmp\r\n1,Pump Status\r\n1,20,0,1,0\r\n");
}

TEST_F(Files, ANameWithALineBreakKeepsItsQuotes)
{
    const auto diagram = DecodeLayout(QByteArray("\"Two\nlines.bmp\"\r\n"), {}, config, settings);
    ASSERT_TRUE(diagram);
    const auto again = DecodeLayout(EncodeLayout(*diagram), {}, config, settings);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->BackgroundFile, "Two\nlines.bmp");
}

TEST_F(Files, ADamagedFileLeavesTheDiagramAsItWas)
{
    const Diagram before = vis.store.Model();
    const QImage shown = Canvas().grab().toImage();
    const QByteArray damaged[] = {"",
                                  "\r\n2,Pump Status\r\n1,0,0,1,0\r\n",
                                  "\r\n6,Pump Status\r\n" + QByteArray("1,0,0,1,0\r\n").repeated(6),
                                  "\r\n1,Pump Status\r\n201,0,0,1,0\r\n",
                                  "\r\n1,Pump Status\r\n1,40000,0,1,0\r\n",
                                  "\r\n1,Pump Status\r\n1,0,0,199,0\r\n",
                                  "\r\n1,Valve 101 ( 2 Pos )\r\n1,0,0,1,0\r\n",
                                  "\r\n" + QByteArray("0,Pump Status\r\n").repeated(202)};
    for (const QByteArray& layout : damaged) {
        user.Texts.clear();
        EXPECT_FALSE(Load(layout)) << layout.toStdString();
        EXPECT_TRUE(user.LastText().startsWith("Error while loading Visualisation !\r(Test.vis: Line "));
    }
    Write(CatalogueFile, "45\r\n1,Valve,8");
    EXPECT_FALSE(Load("\r\n"));
    EXPECT_TRUE(user.LastText().contains("Objects.set"));

    EXPECT_EQ(vis.store.Model(), before);
    EXPECT_EQ(Canvas().grab().toImage(), shown);
    EXPECT_EQ(config.VisualisationFile, "Preparative HPLC.vis");
    EXPECT_TRUE(LoggedErrors().contains("ModVisualisation - LoadVisualisation"));
}

TEST_F(Files, SavingGoesIntoTheLayoutFolderAndReportsAFailure)
{
    vis.store.Edit([](Diagram& diagram) { diagram.Delete({0, 0}); });
    Write(LayoutFolder + "Folder.vis/inside", "");
    vis.store.SaveVisualisation();
    user.Pick(folder.File(LayoutFolder + "Folder.vis"));
    EXPECT_TRUE(user.LastText().startsWith("Error while saving Visualisation !"));
    EXPECT_TRUE(vis.store.VisualisationChanged);

    const QByteArray old = ReadBytes(LayoutFolder + "Preparative HPLC.vis");
    vis.store.SaveVisualisation();
    user.Pick(folder.File("Elsewhere/Preparative HPLC.vis"));
    user.Reply(Answer::No);
    EXPECT_EQ(ReadBytes(LayoutFolder + "Preparative HPLC.vis"), old);

    vis.store.SaveVisualisation();
    user.Pick(folder.File("Elsewhere/New.vis"));
    EXPECT_EQ(ReadBytes(LayoutFolder + "New.vis"), EncodeLayout(vis.store.Model()));
    EXPECT_EQ(vis.window.windowTitle(), "New.vis (100%)");
    EXPECT_FALSE(vis.store.VisualisationChanged);
}

TEST_F(Files, KeysAreClassified)
{
    using enum VisualisationDeviceType;
    const struct {
        const char* Key;
        VisualisationDeviceType Type;
        int Number;
        const char* Name;
        int ValueIndex = 0;
    } cases[] = {{"Valve 2 ( 2 Pos )", Valve, 2, "Fraction Valve"},
                 {"Valve 100 ( 3 Pos )", Valve, 100, "Valve 100"},
                 {"Dispenser Valve 2 ( 6 Pos )", DispenserValve, 2, "Dispenser Valve 2"},
                 {"Digital Input No. 12", DigitalInput, 12, "Digital Input No. 12"},
                 {"Heater Ready 10", HeaterReady, 10, "Heater Ready 10"},
                 {"Pump Status Minor", PumpStatus, 0, "Pump Status"},
                 {"Value2 Temperature", Value2, 0, "Value Temperature", 35},
                 {"Value Channel 2", Value, 0, "Value Radioactivity", 10},
                 {"Value Dispenser 3 remaining Time", Value, 0, "Value Dispenser 3 residual Time", 48},
                 {"Value Channel 18", Value, 0, "Value Channel 18"}};
    for (const auto& [key, type, number, name, valueIndex] : cases) {
        DeviceEntry entry{.Key = key};
        ASSERT_TRUE(ClassifyDeviceEntry(entry, config, settings));
        EXPECT_EQ(std::tuple(entry.DeviceType, entry.DeviceNumber, entry.DisplayName, entry.ValueIndex),
                  std::tuple(type, number, QString(name), valueIndex));
    }

    config.DispenserTable[3].Enabled = true;
    config.ValveTable[3].Positions = 3;
    const auto rows = DeviceList(vis.store.Model(), config, settings);
    EXPECT_EQ(rows.size(), 74u);
    EXPECT_TRUE(rows[2].Placed && rows[2].Key == "Valve 3 ( 3 Pos )");
    EXPECT_EQ(rows[3].Key, "Dispenser Valve 3 ( 8 Pos )");
    const auto values = ValueList(vis.store.Model(), config, settings);
    EXPECT_EQ(values.size(), 79u);
    EXPECT_EQ(values[34].Key, "Value Collector Position");
}

} // namespace
} // namespace dv::test
