#include "results/ResultRewriter.h"
#include "results/ui/frmProtocol.h"
#include "support/SampleRuns.h"
#include "support/SecurityRig.h"
#include "support/Windows.h"

namespace dv::results {
namespace {

using test::SampleRun;
using testing::ElementsAre;

struct Rewriter : test::SecurityRig, testing::Test {
    Rewriter() { GiveAccount("Marie", {}); }

    void Sign(const QString& comment = "Released")
    {
        test::Click(window, "MSign");
        AnswerLogin("Marie", comment);
    }
    void Show()
    {
        view = sample.Load(path);
        window.show();
        window.ShowRunProtocol();
    }

    SampleRun sample = SampleRun::Purification();
    QString path = folder.File("Run0001.rfp");
    StoredRun view;
    ResultRewriter rewriter{protocol, user, errors};
    frmProtocol window{view, login, rewriter};
};

TEST_F(Rewriter, AWindowAndASignatureChangeNothingElseInAnyVersion)
{
    sample.File.Extra.Names = {"carried along"};
    for (const float version : {4.9f, 5.03f, 5.0403f, 5.05012f, ProgramVersion}) {
        sample.Version(version);
        Show();
        formats::ResultFile expected = *ReadResultFile(path);
        const qsizetype size = ReadBytes(path).size();

        const formats::PeakWindow early = SampleRun::MakeWindow("Fluoride", 1, 2);
        view.ReintegrationWindows.push_back(early);
        ASSERT_TRUE(rewriter.SavePeakWindows(view));
        EXPECT_EQ(ReadBytes(path).size(), size + 678) << version;
        Sign();
        EXPECT_EQ(ReadBytes(path).size(), size + 678 + 108) << version;

        expected.ReintegrationWindows.insert(expected.ReintegrationWindows.begin(), early);
        expected.Protocol.push_back(view.Protocol.back());
        EXPECT_TRUE(*ReadResultFile(path) == expected) << version;
        EXPECT_EQ(view.ReintegrationWindows, expected.ReintegrationWindows);
    }
}

TEST_F(Rewriter, AMissingFileIsReportedAndNotCreated)
{
    Show();
    QFile::remove(path);
    EXPECT_FALSE(rewriter.SavePeakWindows(view));
    Sign();
    EXPECT_THAT(user.Texts, ElementsAre("Error while saving PeakWindows\r(File not found)",
                                        "Error while saving reconstructed protocol !\r(File not found)"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(view.Protocol.size(), 3u);
}

TEST_F(Rewriter, ANewerFileIsSignedOnlyAfterYesAndKeepsWhatIsUnknown)
{
    sample.Version(5.08f);
    Show();
    const QByteArray before = ReadBytes(path) + "of a later version";
    Write(path, before);
    Sign();
    user.Reply(Answer::No);
    EXPECT_EQ(ReadBytes(path), before);
    Sign();
    user.Reply(Answer::Yes);
    EXPECT_EQ(ReadBytes(path).size(), before.size() + 108);
    EXPECT_TRUE(ReadBytes(path).endsWith("of a later version"));
}

TEST_F(Rewriter, TheViewerShowsTheProtocolAndTheNewSignature)
{
    window.show();
    EXPECT_FALSE(test::Find<QAction>(window, "MSign").isEnabled());

    Show();
    EXPECT_EQ(test::TextOf(window, "lblFileName"), " Run0001.rfp");
    EXPECT_EQ(test::TextOf(window, "lblDate"), "02.03.2026");
    EXPECT_EQ(test::TextOf(window, "lblSample"), " Batch 42");
    test::Click(window, "MSign");
    login.Cancel();
    clock.SetNow({2026, 3, 2, 14, 30, 0});
    Sign();
    const QStringList rows = test::RowsOf(window, "grdProtocol");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1], "10:05:42|Peakstart ( Product )");
    EXPECT_TRUE(rows[3].startsWith("14:30:00|Marie") && rows[3].endsWith("Released"));
    test::SavePicture(window, "frmProtocol");

    sample.File.Header.StartTime = {};
    sample.File.Protocol[0].Time = Date::From({2019, 7, 1});
    Show();
    EXPECT_EQ(test::TextOf(window, "lblDate"), "01.07.2019");
}

TEST_F(Rewriter, ASignatureGoesOnlyToTheRunThatTheSignerSaw)
{
    Show();
    test::Click(window, "MSign");
    view = sample.Load(folder.File("Run0002.rfp"));
    AnswerLogin("Marie");
    EXPECT_EQ(ReadResultFile(path)->Protocol.size(), 4u);
    EXPECT_EQ(view.Protocol.size(), 3u);

    sample.File.Header.StartTime = clock.Now().PlusSeconds(3600);
    sample.Write(view.Path);
    Sign();
    EXPECT_EQ(ReadResultFile(view.Path)->Protocol.size(), 3u);
    EXPECT_TRUE(user.LastText().startsWith("Error while saving reconstructed protocol !"));
}

TEST_F(Rewriter, TheSignerIsToldWhenTheProtocolIsFull)
{
    sample.File.Protocol.resize(formats::MaxProtocolLines);
    Show();
    const QByteArray before = ReadBytes(path);
    Sign();
    EXPECT_EQ(user.Texts.size(), 1);
    EXPECT_EQ(ReadBytes(path), before);
}

} // namespace
} // namespace dv::results
