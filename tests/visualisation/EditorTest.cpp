#include "VisualisationTest.h"
#include "support/Held.h"

#include <QPlainTextEdit>

namespace dv::test {
namespace {

using namespace visualisation;

struct Editor : VisualisationTest {
    Editor() { Click(vis.window, "MSetup"); }

    void Command(const QString& key) { Click(vis.editorWindow, key); }
    void Select(const QString& grid, const QString& text)
    {
        const QStringList rows = RowsOf(vis.editorWindow, grid);
        const auto found = std::ranges::find(rows, text, [](const QString& row) { return row.section('|', 0, 0); });
        ASSERT_NE(found, rows.end()) << text.toStdString();
        Choose(vis.editorWindow, grid, static_cast<int>(found - rows.begin()));
    }
    void Insert(const QString& object, const QString& device)
    {
        Select("ObjectGrid", object);
        Select("DeviceGrid", device);
        Command("InsertObject");
    }
    void DragPending(QPoint by)
    {
        const QPoint from = Middle(*vis.scene.Item(test::Held(vis.editor.Pending())));
        Drag(Canvas(), from, from + by);
    }
    std::vector<int> Indexes(ObjectClass objectClass) const
    {
        std::vector<int> indexes;
        for (const DeviceEntry& entry : Entries()) {
            for (const DiagramObject& object : entry.Objects) {
                if (entry.ClassOf(object) == objectClass)
                    indexes.push_back(object.ControlIndex);
            }
        }
        return indexes;
    }
};

TEST_F(Editor, ObjectsArePlacedMovedSavedAndBackAfterARestart)
{
    Command("ClearVisualisation");
    user.Reply(Answer::Yes);
    EXPECT_EQ(vis.window.windowTitle(), "Untitled (100%)");
    Command("LoadBackground");
    user.Pick(folder.File(BackgroundFolder + "Preparative HPLC.bmp"));
    Click(vis.window, "MZoom(1)");

    Select("ObjectGrid", "Injection Valve");
    for (const char* key : {"RotateObject", "RotateObject", "FlipObject", "InsertObject"})
        Command(key);
    SavePicture(vis.editorWindow, "diagram-editor");
    DragPending({100, 50});
    QTest::keyClick(&Canvas(), Qt::Key_Right);
    Command("PlaceObject");
    EXPECT_EQ(Entries().at(0).Objects, (std::vector<DiagramObject>{{1, 6, {202 * 15, 100 * 15}, 12}}));

    Insert("Value Label 2", "Value Flowrate Major Pump");
    DragPending({20, 200});
    Command("PlaceObject");
    Insert("Notification Label", "Pump Status");
    EXPECT_EQ(user.Beeps, 1);
    Find<QPlainTextEdit>(vis.editorWindow, "NotificationPreview").setPlainText("Running,\nkeep closed");
    Command("TextTransparency");
    Command("InsertObject");
    SavePicture(vis.editorWindow, "diagram-editor-text");
    Command("PlaceObject");
    Command("MoveObject");
    ClickOn(Item("Pump Status"));
    DragPending({30, 10});
    Command("PlaceObject");
    EXPECT_EQ(vis.window.windowTitle(), "Untitled (50%)");

    Command("Exit");
    EXPECT_EQ(user.LastText(), "Save current changes ?");
    user.Reply(Answer::Yes);
    user.Pick(folder.File(LayoutFolder + "Mine.vis"));
    DiagramStore restarted(folder, config, settings, user, errors);
    ASSERT_TRUE(restarted.LoadVisualisation(config.VisualisationFile));
    EXPECT_EQ(restarted.Model(), vis.store.Model());
    EXPECT_EQ(ReadText(LayoutFolder + "Mine.vis").section("\r\n", 3),
              "1,Value2 Flowrate\r\n1,600,6000,45,0,\"   0.0 ml\"\r\n"
              "1,Pump Status\r\n1,900,300,37,0,\"Running,<CR>keep closed\",Arial,1,0,0,0,9,0\r\n");
}

TEST_F(Editor, APendingObjectOperatesNothingAndIsGoneOnClosing)
{
    const Diagram before = vis.store.Model();
    Insert("Pump", FractionValve);
    user.Reply(Answer::No);
    DoubleClickOn(Item(FractionValve));
    Select("ObjectGrid", "Value Label");
    Select("DeviceGrid", "Pump Status");
    EXPECT_EQ(user.Beeps, 2);
    EXPECT_EQ(devices.valves.ValvePosition(2), 0);

    Command("Exit");
    EXPECT_EQ(vis.scene.Item(Scene::Inserted), nullptr);
    EXPECT_FALSE(Item(FractionValve, 1).Visible);
    EXPECT_EQ(vis.store.Model(), before);
    EXPECT_FALSE(user.IsAsking());
    DoubleClickOn(Item(FractionValve));
    EXPECT_EQ(devices.valves.ValvePosition(2), 1);
}

TEST_F(Editor, ReplacingAndDeletingKeepTheIndexesUnique)
{
    const std::vector<int> values = Indexes(ObjectClass::ValueLabel);
    Insert("Pump", DeviceKey::Valve(1, 2));
    user.Reply(Answer::No);
    Command("PlaceObject");
    EXPECT_EQ(Indexes(ObjectClass::NotificationLabel), std::vector{1});

    vis.store.VisualisationChanged = false;
    Command("DeleteObject");
    ClickOn(Item("Pump Status"));
    EXPECT_EQ(user.LastText(), "Delete \"Pump Status\" ?");
    user.Reply(Answer::Yes);
    EXPECT_TRUE(vis.store.VisualisationChanged);
    EXPECT_FALSE(vis.editor.DeleteMode());
    EXPECT_EQ(Indexes(ObjectClass::Picture), (std::vector{1, 2, 3, 4}));
    EXPECT_EQ(Indexes(ObjectClass::ValueLabel), values);

    Command("DeleteObject");
    ClickOn(Item(FractionValve, 1));
    EXPECT_EQ(user.LastText(), "Delete Notification Label linked to \"Fraction Valve\" ?");
    user.Reply(Answer::Yes);
    EXPECT_EQ(Entries()[1].Objects.size(), 1u);
    EXPECT_EQ(Entries()[1].Key, FractionValve);

    // Its row is "Selected", but no entry has exactly this key.
    Insert("Value Label 2", "Value Flowrate Major Pump");
    Command("PlaceObject");
    EXPECT_EQ(Entries().back().Key, "Value2 Flowrate");
}

TEST_F(Editor, TheLimitsAreKept)
{
    for (int more = 0; more < 4; ++more) {
        Insert("Pump", "Pump Status");
        user.Reply(Answer::Yes);
        Command("PlaceObject");
    }
    Command("InsertObject");
    EXPECT_EQ(user.LastText(), "You can only select 5 multiple Objects per Device !");

    vis.store.Edit([](Diagram& diagram) { diagram.DeviceEntries.resize(MaxEntries); });
    Insert("Switch", "Virtual Switch 1");
    EXPECT_EQ(user.Beeps, 1);
    EXPECT_FALSE(vis.editor.Pending());
}

} // namespace
} // namespace dv::test
