#include "Lintaro8/ui/DeskPicture.h"
#include "Lintaro8/ui/frmMain.h"
#include "support/ScratchFolder.h"
#include "support/Windows.h"

#include <QMessageBox>
#include <QTest>
#include <gmock/gmock.h>

namespace dv::lintaro {
namespace {

using testing::ElementsAre;
using Button = QMessageBox::StandardButton;

const std::string SaveQuestion = "Lintaro8: Do You want to Save Lintaro to IniFile?";
const std::string FinishQuestion = "Lintaro8: Lintaro could not be saved, finish anyway?";

/// A settings file around the channels' lines.
std::string SettingsWith(const std::function<int(int channel)>& input)
{
    std::string bytes = "; by hand, 20 \xB0\r\n[Board]\r\nSimulated = 1\r\n\r\n[PhysicalChannels]\r\n";
    for (int channel = 1; channel <= ChannelCount; ++channel)
        bytes += "Channel" + std::to_string(channel) + "=" + std::to_string(input(channel)) + "\r\n";
    return bytes + "\r\n[Other]\r\nChannel1=a, b\r\n";
}

class Window : public testing::Test {
protected:
    void Open(const std::string& settings)
    {
        ASSERT_TRUE(formats::ReplaceFile(file, settings));
        window = std::make_unique<frmMain>(file);
        window->show();
    }

    QWidget* TileAt(int tile) { return &test::Find(*window, QString("ChannelObject(%1)").arg(tile)); }

    void Drag(int tile, Place to, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint grip(10, 40);
        QWidget* object = TileAt(tile);
        QTest::mousePress(object, button, {}, grip);
        const QPoint pointer = object->mapFromParent(TileRect(to).topLeft() + grip);
        QMouseEvent move(QEvent::MouseMove, pointer, object->mapToGlobal(pointer), Qt::NoButton, button, {});
        QApplication::sendEvent(object, &move);
        QTest::mouseRelease(object, button, {}, grip);
    }

    /// Closes the window, gives every question this answer, and returns the boxes that came up.
    std::vector<std::string> Close(Button answer)
    {
        std::vector<std::string> boxes;
        QTimer user;
        user.callOnTimeout([&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back((box->windowTitle() + ": " + box->text()).toStdString());
                box->button(box->icon() == QMessageBox::Question ? answer : Button::Ok)->click();
            }
        });
        user.start();
        window->close();
        return boxes;
    }

    std::string Saved() const { return *formats::ReadFile(file, formats::LargestTextFile); }

    const test::ScratchFolder folder;
    const formats::Path file = folder / "DrovaneView.ini";
    const std::string complete = SettingsWith([](int channel) { return channel; });
    std::unique_ptr<frmMain> window;
};

TEST_F(Window, SeventeenDraggedTilesAreSavedAndNothingElseChanges)
{
    const auto input = [](int channel) { return 28 - channel; };
    Open(SettingsWith([](int) { return 0; }));
    for (int channel = 1; channel <= ChannelCount; ++channel) {
        Drag(input(channel), {SlotOf(channel).Left + 300, 2400});
        EXPECT_EQ(TileAt(input(channel))->geometry(), TileRect(SlotOf(channel)));
    }
    EXPECT_THAT(Close(Button::Yes), ElementsAre(SaveQuestion));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Saved(), SettingsWith(input));
}

TEST_F(Window, IncompleteAssignmentIsNotSavedUntilItIsMended)
{
    Open(complete);
    Drag(2, {120, 135}, Qt::RightButton);
    Drag(5, {16000, 2640});
    Drag(9, {120, 135});
    EXPECT_EQ(TileAt(5)->geometry(), TileRect(TileOf(5).Home));
    test::SavePicture(*window, "Lintaro8");
    EXPECT_THAT(Close(Button::No), ElementsAre("Lintaro: Channel 5 is undefined !", FinishQuestion));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Saved(), complete);

    Drag(9, SlotOf(9));
    QTest::keyClick(TileAt(31), Qt::Key_Space);
    QMenu* menu = TileAt(31)->findChild<QMenu*>();
    const QList<QAction*> choices = menu->actions();
    menu->setActiveAction(*std::ranges::find(choices, QString("Channel 5"), &QAction::text));
    QTest::keyClick(menu, Qt::Key_Return);
    Close(Button::Yes);
    EXPECT_EQ(Saved(), SettingsWith([](int channel) { return channel == 5 ? 31 : channel; }));
}

TEST_F(Window, DecliningWritesNothing)
{
    const std::tuple<Place, Button, bool> cases[] = {{SlotOf(1), Button::No, false},
                                                     {SlotOf(1), Button::Cancel, true},
                                                     {TileOf(1).Home, Button::Yes, false},
                                                     {TileOf(1).Home, Button::Cancel, true}};
    for (const auto& [place, answer, staysOpen] : cases) {
        Open(complete);
        Drag(20, SlotOf(1));
        Drag(20, place);
        Close(answer);
        EXPECT_EQ(window->isVisible(), staysOpen);
        EXPECT_EQ(Saved(), complete);
    }
}

TEST_F(Window, FailedSaveIsReportedAndKeepsTheWindowOpen)
{
    Open(complete);
    Drag(20, SlotOf(1));
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_THAT(Close(Button::Yes),
                ElementsAre(SaveQuestion, testing::StartsWith("Lintaro: The channels could not be saved")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Saved(), complete);
}

} // namespace
} // namespace dv::lintaro
