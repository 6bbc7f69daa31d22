#include "run/SequenceList.h"

#include "EngineFixture.h"

namespace dv::run {
namespace {

struct SequenceEditing : EngineFixture {
    void Add(const QString& name, float runtime)
    {
        list.Add(nullptr);
        user.Pick(Save(name, MethodOf({Say(runtime, "end")})));
    }

    QStringList Titles() const
    {
        QStringList titles;
        for (const SequenceEntry& entry : list.Entries())
            titles += ToQString(entry.Title);
        return titles;
    }

    SequenceList list{config, folder, user, errors};
};

TEST_F(SequenceEditing, AListIsBuiltSavedAndReadBack)
{
    Add("A.tcf", 1);
    Add("B.tcf", 2);
    Add("C.tcf", 12.5f);
    list.Move(2, 0);
    list.Remove(1, nullptr);
    user.Reply(Answer::Yes);
    list.SaveSequenceTable(SequenceList::Dialog::WhenUnnamed, nullptr);
    const QString path = folder.File("Data/Day.tcs");
    user.Pick(path);

    const QByteArray bytes = ReadBytes("Data/Day.tcs");
    ASSERT_EQ(bytes.size(), 6 + 2 * 516);
    EXPECT_EQ(bytes.mid(4, 2 + 256), QByteArray("\2\0", 2) + QByteArray("C.tcf").leftJustified(256, ' '));
    EXPECT_EQ(bytes.mid(6 + 512, 4), QByteArray("\0\0\x48\x41", 4));

    list.Clear();
    EXPECT_EQ(list.Path(), "");
    Write("Data/Day.tcs", bytes + QByteArray(516, 'x'));
    EXPECT_TRUE(list.LoadSequence(path));
    EXPECT_THAT(Titles(), ElementsAre("C.tcf", "B.tcf"));
    EXPECT_THAT(config.SequenceEditorHistory, ElementsAre(path));
}

TEST_F(SequenceEditing, AFailureChangesNothing)
{
    list.SaveSequenceTable(SequenceList::Dialog::Always, nullptr);
    const QString path = SaveSequence("Day.tcs", {"A.tcf", "B.tcf"});
    list.LoadSequence(path);
    list.Remove(-1, nullptr);
    list.Remove(2, nullptr);
    EXPECT_EQ(user.Beeps, 3);

    EXPECT_FALSE(list.LoadSequence(Write("Data/Cut.tcs", ReadBytes("Data/Day.tcs").chopped(1))));
    list.SaveSequenceTable(SequenceList::Dialog::Always, nullptr);
    user.Pick(folder.File("Nowhere/Day.tcs"));
    EXPECT_EQ(list.Path(), path);
    EXPECT_THAT(Titles(), ElementsAre("A.tcf", "B.tcf"));

    EXPECT_EQ(GetTimeControlRuntime(folder.File("Gone.tcf"), user, errors), 0);
    for (const char* procedure : {"LoadSequence", "SaveSequenceTable", "GetTimeControlRuntime"})
        EXPECT_TRUE(LoggedErrors().contains(QString("ModSequenceEditor - ") + procedure)) << procedure;
}

TEST_F(SequenceEditing, ARuntimeThatIsNoNumberIsRefusedWithItsLine)
{
    const QString path = SaveSequence("Day.tcs", {"A.tcf", "B.tcf"});
    const QByteArray bytes = ReadBytes("Data/Day.tcs");
    for (const float runtime : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()}) {
        QByteArray odd = bytes;
        odd.replace(6 + 516 + 512, 4, reinterpret_cast<const char*>(&runtime), 4);
        EXPECT_FALSE(list.LoadSequence(Write("Data/Odd.tcs", odd))) << runtime;
        EXPECT_EQ(user.LastText(),
                  "Error while loading Time Control Sequence !\r(Invalid runtime in line 2, column 2)");

        ASSERT_TRUE(list.LoadSequence(path));
        list.SetRuntime(1, runtime);
        list.SaveSequenceTable(SequenceList::Dialog::WhenUnnamed, nullptr);
        EXPECT_EQ(user.LastText(),
                  "Error while saving Time Control Sequence !\r( Invalid runtime in line 2, column 2 )");
        EXPECT_EQ(ReadBytes("Data/Day.tcs"), bytes) << runtime;
    }
}

} // namespace
} // namespace dv::run
