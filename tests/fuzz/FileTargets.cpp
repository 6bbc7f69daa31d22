// The readers of stored files, and the first things that the program does with what they have read.

#include "Target.h"
#include "common/SetupFile.h"
#include "formats/ControlFile.h"
#include "formats/IniFile.h"
#include "formats/SequenceFile.h"
#include "integration/ResultIntegrator.h"
#include "method/Descriptions.h"
#include "method/FlowProfile.h"
#include "method/MethodFile.h"
#include "reports/RunReport.h"
#include "results/ChromatogramExport.h"
#include "results/PeakResults.h"
#include "results/ResultStorage.h"
#include "results/ViewLoading.h"
#include "support/SampleRuns.h"
#include "visualisation/LayoutFile.h"

#include <QBuffer>
#include <QPdfWriter>

namespace dv::fuzz {
namespace {

/// A spread over the layouts that the readers tell apart.
constexpr float Versions[] = {ProgramVersion, 5.0501f, 5.04036f, 5.04f, 5.03f, 5.0f};

/// A file that the build has written with the program's own writers.
std::string Factory(const QString& path)
{
    return *formats::ReadFile(test::BuiltProgramFolder() / ToPath(path), std::numeric_limits<std::uintmax_t>::max());
}

QString Store(Ground& ground, const QString& name, std::string_view bytes)
{
    return ground.Write(name, QByteArrayView(bytes).toByteArray());
}

/// Whatever was read can be saved, and the saved file is read and saved again without a change.
template <class Value>
void RequireStable(const Value& value, auto encode, auto decode)
{
    const Result<std::string> saved = encode(value);
    Require(bool(saved), "what was read can be saved");
    const auto again = decode(*saved);
    Require(bool(again), "what was saved can be read");
    Require(*Result<std::string>(encode(*again)) == *saved, "reading and saving changes nothing");
}

void UseMethod(Ground& ground, formats::Method stored)
{
    const method::Descriptions descriptions(ground.config, ground.settings);
    const method::FlowProfile profile(stored);
    for (const formats::TimeTableLine& line : stored.Lines) {
        descriptions.FunctionText(line);
        descriptions.DescribeFunctionLine(line, stored.Header);
        profile.ConvertToVolume(profile.ConvertToTime(line.Position));
    }
    method::TidyForEditing(stored);
}

Inputs ControlFiles(Ground&)
{
    return {Factory("Data/Demo.tcf"), Factory("Data/Rinse.tcf")};
}

void TakeControlFile(Ground& ground, std::string_view bytes)
{
    const auto file = formats::DecodeControlFile(bytes);
    if (!file)
        return;
    RequireStable(
        *file, [](const auto& read) { return formats::EncodeControlFile(read.Method); }, formats::DecodeControlFile);
    UseMethod(ground, file->Method);
}

Inputs SequenceFiles(Ground&)
{
    return {Factory("Data/Demo.tcs")};
}

void TakeSequenceFile(Ground&, std::string_view bytes)
{
    if (const auto sequence = formats::DecodeSequenceFile(bytes))
        RequireStable(*sequence, formats::EncodeSequenceFile, formats::DecodeSequenceFile);
}

Inputs ResultFiles(Ground&)
{
    Inputs files;
    for (const float version : Versions)
        files.push_back(*formats::EncodeResultFile(test::SampleRun::Purification().Version(version).File));
    return files;
}

void TakeResultFile(Ground& ground, std::string_view bytes)
{
    if (const auto file = formats::DecodeResultFile(bytes))
        RequireStable(*file, formats::EncodeResultFile, [](auto saved) { return formats::DecodeResultFile(saved); });
    const QString path = Store(ground, "Run.rfp", bytes);
    // A rewrite copies the samples from the old file unread; what the file says must come through whole.
    if (const auto before = formats::DecodeResultFile(bytes);
        before && results::RewriteResultFile(path, [](formats::ResultFile&) { return Status(); })) {
        const auto after = formats::ReadFile(ToPath(path), std::numeric_limits<std::uintmax_t>::max());
        const auto reread = after ? formats::DecodeResultFile(*after) : Failure{};
        // Compared as bytes: a sample may be NaN.
        Require(reread && *formats::EncodeResultFile(*reread) == *formats::EncodeResultFile(*before),
                "a rewrite without a change keeps what the file says");
    }
    const auto run = results::ReadStoredRun(path);
    if (!run)
        return;
    UseMethod(ground, run->Method);
    for (const results::LoadedChannel& channel : run->Channels)
        run->PeakNames(channel);
}

/// Short, so that most changes fall on samples, headers and windows that the engine reads.
Inputs Chromatograms(Ground&)
{
    test::SampleRun run;
    run.Channel({.Peaks = {{0.5f, 600, 0.04f}, {0.65f, 200, 0.04f}, {1.4f, 80}}, .Length = 2, .Baseline = 10})
        .Window("Precursor", 0.1f, 1)
        .Window("Product", 1, 1.9f);
    run.File.Segments.front().LimiterTimes = {0.55f, 1.4f};
    return {*formats::EncodeResultFile(run.File)};
}

void TakeChromatogram(Ground& ground, std::string_view bytes)
{
    constexpr int Channel = 1;
    const QString path = Store(ground, "Run.rfp", bytes);
    ground.board.MakeSlices(path, ground.folder.File("Slices"));
    ground.board.SetPeak(path, Channel, 0.3f, 0.9f, std::array{0.6f});

    test::ScriptedOperator user;
    ErrorLog errors(ground.folder, ground.clock, user);
    integration::ResultIntegrator integrator(ground.settings, ground.config, ground.board, errors);
    if (results::ReadStoredRun(path) && integrator.IntegrateResultfile(path, Channel))
        Require(bool(results::ReadStoredRun(path)), "an integrated file can be read");
}

Inputs ReportedRuns(Ground& ground)
{
    test::SampleRun run = test::SampleRun::Purification();
    for (formats::ResultSegment& segment : run.File.Segments) {
        constexpr std::size_t FewSamples = 50;
        segment.Header.SliceWidth = 12000;
        segment.SetSamples({segment.Samples.begin(), segment.Samples.begin() + FewSamples});
    }
    run.File.Method.Printout = ground.config.PrintOptions;
    run.File.Method.Printout.PrintContent.fill(true);
    Inputs files{*formats::EncodeResultFile(run.File)};
    run.File.Method = formats::DecodeControlFile(Factory("Data/Demo.tcf"))->Method;
    files.push_back(*formats::EncodeResultFile(run.File));
    return files;
}

void TakeReportedRun(Ground& ground, std::string_view bytes)
{
    const QString path = Store(ground, "Run.rfp", bytes);
    const auto run = results::ReadStoredRun(path);
    if (!run)
        return;
    test::ScriptedOperator user;
    ErrorLog errors(ground.folder, ground.clock, user);
    results::ExportResultFile(path, {}, ",", errors);
    results::PeakResultRows(*run, run->ChannelsWithData());

    results::ChromatogramView view;
    results::LoadView(results::ViewMode::Print, view, *run);
    Configuration config = ground.config;
    const reports::RunReport report(*run, view, run->Method.Printout, config);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    Page page(writer, report.Orientation());
    std::ignore = report.Paint(page, {});
}

Result<visualisation::Diagram> ReadLayout(Ground& ground, std::string_view bytes,
                                          const visualisation::Catalogue& catalogue)
{
    return visualisation::DecodeLayout(bytes, catalogue, ground.config, ground.settings);
}

Inputs Layouts(Ground& ground)
{
    return {Factory(visualisation::LayoutFolder + ground.config.VisualisationFile)};
}

void TakeLayout(Ground& ground, std::string_view bytes)
{
    static const auto catalogue = *visualisation::DecodeCatalogue(Factory(visualisation::CatalogueFile));
    if (const auto diagram = ReadLayout(ground, bytes, catalogue)) {
        Require(bool(ReadLayout(ground, visualisation::EncodeLayout(*diagram).toStdString(), catalogue)),
                "what was saved can be read");
    }
}

Inputs Catalogues(Ground&)
{
    return {Factory(visualisation::CatalogueFile)};
}

void TakeCatalogue(Ground& ground, std::string_view bytes)
{
    static const std::string layout = Layouts(ground).front();
    const auto catalogue = visualisation::DecodeCatalogue(bytes);
    if (!catalogue)
        return;
    catalogue->RowObjects();
    for (const visualisation::CatalogueObject& object : catalogue->Objects)
        object.OrientationCell({object.NextRotationStep(0), object.CanFlip()});
    std::ignore = ReadLayout(ground, layout, *catalogue);
}

Inputs SetupFiles(Ground& ground)
{
    Inputs files;
    for (const float version : Versions)
        files.push_back(EncodeSetupFile({version, ground.config}));
    return files;
}

void TakeSetupFile(Ground&, std::string_view bytes)
{
    if (const auto file = DecodeSetupFile(bytes))
        Require(bool(DecodeSetupFile(EncodeSetupFile({ProgramVersion, file->Records}))), "what was saved can be read");
}

Inputs UsersFiles(Ground& ground)
{
    ground.GiveAccount("Marie", security::Authority::Reintegration);
    const formats::Path path = ground.scratch / "Seed.usr";
    security::UsersFile file(path);
    const security::AuditEntry entry{"Marie", ground.clock.Now(), "Login"};
    Require(file.Load() && file.Commit(ground.administration.File().Users(), entry, {}) && file.Append(entry),
            "the seed is written");
    return {*formats::ReadFile(path, std::numeric_limits<std::uintmax_t>::max())};
}

void TakeUsersFile(Ground& ground, std::string_view bytes)
{
    security::UsersFile file(ToPath(Store(ground, "Fuzzed.usr", bytes)));
    if (!file.Load())
        return;
    const int entries = file.EntryCount();
    Require(file.Append({"Marie", ground.clock.Now(), "Logout"}) && file.Load() && file.EntryCount() == entries + 1,
            "a trail that was read can be continued");
}

Inputs SettingsFiles(Ground&)
{
    return {Factory("DrovaneView.ini")};
}

void TakeSettingsFile(Ground&, std::string_view bytes)
{
    formats::IniFile ini(bytes);
    const Settings settings(ini);
    ini.Set("Printer", "PdfFolder", "Reports");
    Require(formats::IniFile(ini.Bytes()).Text("Printer", "PdfFolder") == "Reports", "a key that was set is found");
}

constexpr Target Targets[] = {
    {"tcf", ControlFiles, TakeControlFile},    {"tcs", SequenceFiles, TakeSequenceFile},
    {"rfp", ResultFiles, TakeResultFile},      {"peaks", Chromatograms, TakeChromatogram},
    {"report", ReportedRuns, TakeReportedRun}, {"vis", Layouts, TakeLayout},
    {"catalogue", Catalogues, TakeCatalogue},  {"setup", SetupFiles, TakeSetupFile},
    {"users", UsersFiles, TakeUsersFile},      {"settings", SettingsFiles, TakeSettingsFile},
};

} // namespace

std::span<const Target> FileTargets()
{
    return Targets;
}

} // namespace dv::fuzz
