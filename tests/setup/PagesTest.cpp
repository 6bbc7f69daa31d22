#include "SetupRig.h"

#include <QSignalSpy>

namespace dv::test {
namespace {

using Pages = SetupRig;
using security::Authority;

TEST_F(Pages, AllFitASmallScreenWithoutScrolling)
{
    config.DifferentPumps = {false, true, true};
    config.DeviceDescriptions.ValveNames[1] = QString(50, 'W');
    setup.Open();
    Type("UpDownNoOfValve", "99");
    Choose("cboValveType", 3);
    EXPECT_TRUE(QRect(0, 0, 1366, 700).contains(window.rect()));
    for (int page = Communication; page <= Validation; ++page) {
        Go(static_cast<Page>(page));
        QCoreApplication::sendPostedEvents();
        const QWidget& shown = Find(window, Indexed("TabContainer", page + 1));
        EXPECT_TRUE(shown.parentWidget()->rect().contains(shown.rect())) << page;
        for (const QTabBar* tabs : shown.findChildren<QTabBar*>())
            EXPECT_GE(tabs->height(), tabs->sizeHint().height()) << tabs->objectName();
        SavePicture(window, "setupFull" + QString::number(page));
    }
}

TEST_F(Pages, TheColoursPageNamesTheFunctionsInItsOwnWords)
{
    setup.Open();
    const std::pair<int, const char*> cases[] = {
        {1, "Annotation Text"},
        {3, "Function \"Composition Major Pump\""},
        {10, "Funktion \"Analog Output\""},
        {14, "Function \"Load New File\""},
        {17, "Function \"Stop all\""},
        {19, "Function \"Valve Position\""},
        {20, "Function \"Annotation Text\""},
        {21, "Function \"UV Wavelength 1\""},
        {22, "Function \"UV Wavelength 2\""},
        {25, "Function \"Autosampler Inject\""},
        {27, "Function \"Threshold\""},
        {28, "Solvent A Course"},
    };
    for (const auto& [entry, label] : cases)
        EXPECT_EQ(Find<QCheckBox>(window, Indexed("chkProgramColor", entry)).text(), label) << entry;
}

TEST_F(Pages, TheControlKeysTurnThePagesFromAnywhereInTheWindow)
{
    setup.Open();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto page = [&] { return Find<QListWidget>(window, "tabSetup").currentRow(); };
    const auto press = [&](const QString& focused, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget& widget = Find<QWidget>(window, focused);
        widget.setFocus();
        QTest::keyClick(&widget, key, modifiers);
        return page();
    };
    EXPECT_EQ(press("cboValveType", Qt::Key_Tab, Qt::ControlModifier), Presets);
    EXPECT_EQ(press("tabSetup", Qt::Key_PageDown, Qt::ControlModifier), Limiter);
    EXPECT_EQ(press("tabSetup", Qt::Key_PageUp, Qt::ControlModifier), Presets);
    EXPECT_EQ(press("tabSetup", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), Communication);
    EXPECT_EQ(press("tabSetup", Qt::Key_PageUp, Qt::ControlModifier), Validation) << "round to the last page";
    EXPECT_EQ(press("tabSetup", Qt::Key_Tab, Qt::ControlModifier), Communication);
}

TEST_F(Pages, ARenamedOutputIsInEveryListAndStaysChosen)
{
    setup.Open();
    Choose("cboStepEvOut", 2);
    Go(Descriptions);
    ChooseTab("tabEvOutDescription", 3);
    Click("chkEvOutDescription(1)");
    Find<QLineEdit>(window, "txtDescriptionEvOut").insert("Vacuum"); // As a paste does: without a key.
    Go(Limiter);
    for (const char* list :
         {"cboLimiterActivationEvOut", "cboLimiterOutputEv", "cboFractionEvOut", "cboWasteEvOut", "cboStepEvOut"})
        EXPECT_EQ(Rows(list).mid(1, 2), (QStringList{"Digital Output No 2", "Vacuum"})) << list;
    EXPECT_EQ(Text("cboStepEvOut"), "Vacuum");
}

TEST_F(Pages, AFillRepairsWhatIsMissingAndLogsWhatItCannotShow)
{
    config.DispenserTable[1] = {.Address = 0, .Port = 0, .SyringeType = 0, .SyringeVolume = 0.5f};
    config.Annotations.Step.Kind = AnnotationEntry::Trigger::AuxiliaryOutput;
    config.Annotations.Waste.Valve = 40;
    config.ControlInputs[ControlInput::Start] = 4;
    config.ChannelTable[5].Name.clear();
    setup.Open();
    EXPECT_EQ(config.DispenserTable[1], DispenserConfig{.SyringeVolume = 2500});
    EXPECT_EQ(config.Annotations.Step.Kind, AnnotationEntry::Trigger::Collector);
    EXPECT_EQ(Text("cboControlInput") + Text("updControlInput"), "Time Control Start4");
    EXPECT_EQ(user.Beeps, 1);
    EXPECT_THAT(LoggedErrors(), HasText("frmSetup - FormUpdate"));
    Click("MExit");
    EXPECT_EQ(Stored().ChannelTable[5].Name, "Channel 5");
}

TEST_F(Pages, NoopEndsTheExpression)
{
    using enum UserChannelDefinition::Operation;
    config.UserChannel.Operations = {None, Add, Multiply};
    config.UserChannel.Sources = {0, 1, 8, 16};
    setup.Open();
    EXPECT_EQ(Text("cboUserChannel(2)") + Text("cboUserChannel(3)"), " Channel 10 Pump Pressure");
    EXPECT_TRUE(IsEnabled("cboUserChannelOperation(3)"));
    EXPECT_FALSE(IsEnabled("cboUserChannel(4)"));
    Choose("cboUserChannelOperation(1)", 0);
    EXPECT_FALSE(IsEnabled("cboUserChannel(2)"));
    Click("MExit");
    EXPECT_EQ(config.UserChannel, (UserChannelDefinition{.Sources = {0, 1}}));
}

TEST_F(Pages, TheLampStatisticsAreResetOnlyOnANewBoardAndWithTheServicePassword)
{
    board.UvLamp = {3720, 12, 87};
    setup.Open();
    EXPECT_EQ(Text("lblS3245GLP"), "Runtime  :  1 h 2 m\nIgnitions  :  12\nEnergy     :  87 %");
    EXPECT_FALSE(IsEnabled("cmdResetUVParameters"));
    Click("MCancel");

    devices.TakeBoardVersion("KATRO USB V2.2.13.0  Firmware V3.7");
    ASSERT_TRUE(userManagement.SetServicePassword(Password, Password));
    setup.Open();
    Click("cmdResetUVParameters");
    EXPECT_FALSE(board.Calls.contains("ResetUVDetGLPParameter()"));
    EXPECT_TRUE(login.EnterServicePassword(Password));
    EXPECT_TRUE(board.Calls.contains("ResetUVDetGLPParameter()"));
}

struct ChannelDialog : SetupRig {
    void Enter(const QString& name, const QString& text) { test::Type(dialog, name, text); }
    void Press(const QString& name) { test::Click(dialog, name); }
};

TEST_F(ChannelDialog, FollowsTheActiveChannelAndStoresOnlyWhatWasEdited)
{
    config.ChannelTable[2].Factor = 0.0004f;
    ChannelProperties expected = config.ChannelTable[2];
    QSignalSpy changed(&setup, &setup::Setup::ChannelChanged);
    setup.ShowChannelDialog(1);
    Enter("ChannelName", "Dropped");
    setup.FollowChannel(2);
    EXPECT_EQ(dialog.windowTitle(), "Setup Radioactivity");

    Enter("txtChannelOffset", "1,5");
    Enter("txtChannelDimension", "MBq");
    EXPECT_EQ(TextOf(dialog, "lblDimension(1)"), "[ MBq ]");
    Press("picLastColor");
    user.PickColour(Qt::cyan);
    SavePicture(dialog, "frmLintaro");
    Press("cmdOK");
    expected.Offset = 1.5f;
    expected.Dimension = "MBq";
    expected.LastColor = Qt::cyan;
    EXPECT_EQ(Stored().ChannelTable[2], expected);
    EXPECT_EQ(config.ChannelTable[1].Name, "UV Detector");
    EXPECT_EQ(changed, QList<QVariantList>{{2}});
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ChannelDialog, RefusesABlankNameAnEmptyRangeAndAFactorOfZero)
{
    const Configuration before = config;
    for (const auto& [box, text] : {std::pair{"ChannelName", " "}, {"txtChannelMax", "0"}, {"txtChannelFactor", "x"}}) {
        setup.ShowChannelDialog(1);
        Enter(box, text);
        Press("cmdOK");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget()->objectName(), box);
    }
    EXPECT_EQ(user.Beeps, 3);
    EXPECT_TRUE(config == before);
}

TEST_F(ChannelDialog, WhatItAppliesOutlastsTheSetupWindow)
{
    for (const auto& [exit, factor, unit] : {std::tuple{"MCancel", 3, "mAU"}, {"MExit", 4, "AU"}}) {
        setup.Open();
        Go(Channels);
        TypeInChannelCell(1, 1, "AU");
        Find<QTableView>(window, "grdChannelProps").setCurrentIndex({});
        setup.ShowChannelDialog(1);
        Enter("txtChannelFactor", QString::number(factor));
        Press("cmdApply");
        Click(exit);
        EXPECT_EQ(config.ChannelTable[1].Factor, factor);
        EXPECT_EQ(config.ChannelTable[1].Dimension, unit);
    }
}

TEST_F(ChannelDialog, AValidatedConfigurationTakesChangesOnlyWithTheRightAndRecordsThem)
{
    ASSERT_TRUE(store.SaveConfiguration() && store.SetValidated(true));
    const QByteArray validatedFile = ReadBytes("DrovaneView.cfg");
    const Configuration before = config;
    LogInAs("Pierre", {});
    for (const char* button : {"cmdApply", "cmdOK"}) {
        setup.ShowChannelDialog(2);
        Enter("txtChannelFactor", "2");
        Press(button);
        EXPECT_EQ(user.LastText(), "You have no permission to enter Setup !") << button;
        EXPECT_TRUE(dialog.isVisible()) << button;
    }
    EXPECT_TRUE(config == before);
    EXPECT_EQ(ReadBytes("DrovaneView.cfg"), validatedFile);
    EXPECT_EQ(AuditTexts(), QStringList(2, "Access to program setup denied!"));

    LogInAs("Marie", Authority::ProgramSetup);
    setup.ShowChannelDialog(2);
    Enter("txtChannelFactor", "0,5");
    Enter("txtChannelOffset", "-1.25");
    Press("cmdOK");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Stored().ChannelTable[2].Factor, 0.5f);
    EXPECT_TRUE(store.Validated());
    EXPECT_EQ(AuditTexts(),
              (QStringList{"Access to program setup granted.", "Channel 2: Offset changed from 0 to -1.25.",
                           "Channel 2: Factor changed from 1 to 0.5."}));
}

TEST_F(ChannelDialog, OutsideAValidatedConfigurationAnyUserStoresWithoutARecord)
{
    LogInAs("Pierre", {});
    setup.ShowChannelDialog(2);
    Enter("txtChannelFactor", "3");
    Enter("ChannelName", "Gamma");
    Press("cmdOK");
    EXPECT_EQ(Stored().ChannelTable[2].Factor, 3.0f);
    EXPECT_EQ(Stored().ChannelTable[2].Name, "Gamma");
    EXPECT_EQ(AuditTexts(), QStringList());
    EXPECT_TRUE(user.Texts.isEmpty());
}

} // namespace
} // namespace dv::test
