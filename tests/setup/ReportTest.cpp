#include "SetupRig.h"
#include "setup/SetupReport.h"

#include <QProcess>

namespace dv::test {
namespace {

struct Report : SetupRig {
    /// Each page's text, with single blanks.
    QStringList Print()
    {
        setup::PrintSetup(config, settings, clock.Now(), printer, errors);
        QStringList pages = PdfPages(Printouts().last());
        for (QString& page : pages)
            page = page.simplified();
        return pages;
    }

    void ExpectInOrder(const QString& text, std::initializer_list<const char*> lines) const
    {
        qsizetype from = 0;
        for (const char* line : lines) {
            from = text.indexOf(line, from);
            ASSERT_GE(from, 0) << line << "\nis missing from\n" << text;
        }
    }

    /// Of the last printout: the words that begin below the last line and are not the page's foot.
    QStringList WordsOverTheFoot() const
    {
        QProcess converter;
        converter.start("pdftotext", {"-bbox", Printouts().last(), "-"});
        converter.waitForFinished();
        QStringList words;
        const QRegularExpression word(R"re(yMin="([0-9.]+)"[^>]*>([^<]*)<)re");
        for (const QRegularExpressionMatch& match : word.globalMatch(converter.readAllStandardOutput())) {
            const double y = match.captured(1).toDouble() / 842;
            if (y > 58.5 * 0.015 && std::abs(y - 0.91) > 0.002)
                words += match.captured(2);
        }
        return words;
    }

    void SetValves(int count)
    {
        config.ValveCount = count;
        for (int valve = 1; valve <= count; ++valve)
            config.ValveTable[valve] = {true, valve, 6, static_cast<ValveDriveType>((valve - 1) % 7), 3};
    }
};

TEST_F(Report, WithoutValves)
{
    SetValves(0);
    config.DispenserTable[2] = {.Enabled = true, .Address = 2, .Port = 17, .SyringeType = 16};
    config.ControlInputs[ControlInput::Start] = 5;
    config.PresetValues[Preset::MinorPump] = 2.5f;
    config.Limiter.ActivationSource = LimiterSettings::Source::AuxiliaryOutput;
    config.Limiter.ActivationAuxState = config.Annotations.Fraction.Flag = true;
    config.UserChannel.Operations[1] = UserChannelDefinition::Operation::Subtract;
    config.UserChannel.Sources[2] = 8;
    const QStringList pages = Print();

    ASSERT_EQ(pages.size(), 2);
    ExpectInOrder(pages[0], {"Setup Configuration", "Communication",
                             "Major Pump System : Braxtel Interface is enabled with Address 1 on COM1",
                             "Serial Event Box : Braxtel Interface is disabled with Address 1 on COM7",
                             "Dispenser 1 : Disabled", "Dispenser 2 : 3 Positions with Address 2 on COM17",
                             "Control Input STOP : Input is disabled", "Control Input START : Digital Input No 5",
                             "Presets", "Major Pump Flowrate : 1.00 ml/min Minor Pump Flowrate : 2.50 ml/min",
                             "Major Pump Max. Pressure : 250 bar", "Temperature Heatzone8 : -301 °C",
                             "UV Detector Wavelength 2 : 280 nm", "Limiter is activated if Auxilliary = ON",
                             "Maximium Fraction Volume = 10.0 ml", "Page 1"});
    ExpectInOrder(pages[1],
                  {"Annotation", "\"Fraction X ( Elapsed Time )\"", "Step Text is disabled",
                   "Fraction Annotation Device : Serial controlled Valve 2 in Position 2",
                   "User Defined Device Descriptions User Defined Channel", "X = UV Detector - Channel 10",
                   "X = X + (0.0000 e00) + (1.0000 e00 * X) + (0.0000 e00 * X²) + (0.0000 e00 * 1/X)",
                   "Dead Time / Dead Volume No Time or Volume configured", "Valve Locking No Valve Locking configured",
                   "Channel Properties", "Channel 2 : Radioactivity , [cps] , Offset: 0.0000 , Factor: 1.0000 )",
                   "Channel 18 : User Channel", "Page 2 ( End of Document )"});
}

TEST_F(Report, WithTheMostThatCanBeConfigured)
{
    const QString longName = QString("Long name ").repeated(5).trimmed();
    SetValves(99);
    config.DeviceDescriptions.ValveFlags.fill(true);
    config.DeviceDescriptions.OutputFlags.fill(true);
    config.DeviceDescriptions.InputFlags.fill(true);
    config.DeviceDescriptions.ValveNames.fill(longName);
    config.DeadTimes.Valves.fill({.DeadVolume = 0.5f});
    config.DeadTimes.Outputs.fill(config.DeadTimes.Collector = config.DeadTimes.Aux = {DeadTimeEntry::Type::Time, 30});
    config.ValveLockings.assign(MaxLockingRules, {1, 2, 3, 1});
    config.UserChannel.Operations.fill(UserChannelDefinition::Operation::Multiply);
    config.UserChannel.Sources[8] = 16;
    config.ChannelTable[1].Name = longName;
    const QStringList pages = Print();
    const QString text = pages.join(' ');

    ExpectInOrder(pages[0], {"Valve 1 ( 6 Positions ) : Configured as I²C Bus-Valve on Board 3 at Port 1",
                             "direct Solenoid-Valve with Address 2", "HSA-Valve with Address 3 on COM3",
                             "Vici-Valve with Address 7", "Valve 39 ("});
    EXPECT_THAT(pages[1], HasText("Valve 40 ("));
    ExpectInOrder(text, {"Valve 99 (", "Presets", "Limiter", "Annotation",
                         "Digital Input 12 :", "Serial controlled Valve 99 : Long name", "Pump Pressure",
                         "Collector : 30 sec", "Auxiliary Output : 30 sec", "Channel 18 :", "End of Document"});
    EXPECT_EQ(text.count("0.50 ml"), 99);
    EXPECT_EQ(text.count("If Valve 1 is in Position 2 then not Valve 3 in Position 1"), MaxLockingRules);
    EXPECT_THAT(WordsOverTheFoot(), testing::IsEmpty());
}

TEST_F(Report, WhatDoesNotFitBelowTheValvesMovesToTheNextPageWhole)
{
    for (const auto& [valves, inputsPage, presetsPage] : {std::tuple{13, 0, 0}, {14, 0, 1}, {35, 0, 1}, {36, 1, 1}}) {
        SCOPED_TRACE(valves);
        QDir(folder.File("Reports")).removeRecursively();
        SetValves(valves);
        const QStringList pages = Print();
        ExpectInOrder(pages[inputsPage], {"Control Input STOP", "Control Input HOLD/CONT"});
        ExpectInOrder(pages[presetsPage], {"Presets", "UV Detector Wavelength 2"});
        EXPECT_THAT(WordsOverTheFoot(), testing::IsEmpty());
    }
}

TEST_F(Report, IsPrintedFromTheMenuAndAFailureIsReported)
{
    setup.Open();
    Click("MPrintSetup");
    EXPECT_THAT(Printouts(), testing::ElementsAre(HasText("DrovaneView Setup Configuration.pdf")));

    config.PrintOptions.HeaderLogo = Write("logo.bmp", "no picture").toStdString();
    Click("MPrintSetup");
    EXPECT_THAT(user.LastText(), HasText("Printer Error"));
    EXPECT_THAT(LoggedErrors(), HasText("ModSetup - PrintSetup"));
}

} // namespace
} // namespace dv::test
