// Writes what the first run needs: a chromatogram to replay, two methods, their sequence, and the signal sounds.

#include "common/Configuration.h"
#include "formats/ControlFile.h"
#include "formats/ResultFile.h"
#include "formats/SequenceFile.h"
#include "formats/Version.h"
#include "method/Events.h"

#include <iostream>
#include <numbers>
#include <random>

namespace dv {
namespace {

using namespace method;
using Function = TimeTableFunction;

constexpr int UvChannel = 1, ActivityChannel = 2;
constexpr int InjectionValve = 1, FractionValve = 2, TransferValve = 3;
constexpr int Load = 1, Inject = 2, Waste = 1, Product = 2, Closed = 1;
constexpr int SliceWidth = 200;
constexpr float RunMinutes = 2;
constexpr float ByProductTime = 0.78f, ProductTime = 1.35f;

const Date Written = Date::From({2026, 1, 12, 9, 30, 0});

/// A peak that tails, as on a preparative column. Times are minutes.
struct Peak {
    double Apex, Height, Width;

    double At(double minutes) const
    {
        constexpr double Tailing = 0.16;
        const double distance = minutes - Apex;
        const double spread = 2 * Width * Width + Tailing * Width * 2 * distance;
        return spread > 0 ? Height * std::exp(-distance * distance / spread) : 0;
    }
};

formats::ResultSegment Record(int channel, std::initializer_list<Peak> peaks, double drift, double noise)
{
    const ChannelProperties properties = FactoryConfiguration().ChannelTable[channel];
    std::mt19937 random(channel);
    std::normal_distribution<double> scatter(0, noise);
    std::vector<float> samples(RoundToWhole(RunMinutes * 60000 / SliceWidth));
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const double minutes = static_cast<double>(index) * SliceWidth / 60000;
        double value = 2 + drift * minutes + scatter(random);
        for (const Peak& peak : peaks)
            value += peak.At(minutes);
        samples[index] = static_cast<float>(value);
    }
    formats::ResultSegment segment{.Header = {.Channel = static_cast<std::int16_t>(channel),
                                              .Name = properties.Name.toStdString(),
                                              .SliceWidth = SliceWidth,
                                              .Unit = properties.Dimension.toStdString(),
                                              .Factor = 1}};
    segment.Header.MinValue = std::ranges::min(samples);
    segment.Header.MaxValue = std::ranges::max(samples);
    segment.SetSamples(std::move(samples));
    return segment;
}

Method NewMethod(const char* comment, const char* resultName)
{
    Method method;
    ClearTimeTable(method, FactoryConfiguration().PrintOptions, Written);
    TimeTableHeader& header = method.Header;
    header.Author = "DrovaneView";
    header.Comment = comment;
    header.SolventInfo[1] = "Water";
    header.SolventInfo[2] = "Ethanol";
    header.ColumnInfo = "C18, 250 x 10 mm, 5 µm";
    header.ResultFileNaming = {1, {0, 1}, true, resultName};
    return method;
}

PeakWindow Window(const char* name, float start, float end)
{
    return {.Name = name,
            .StartPosition = start,
            .EndPosition = end,
            .DataSource = UvChannel - 1,
            .MaxFractions = 1,
            .FilterFactor = 7,
            .SlopeSensitivity = 2500,
            .MaxBaseline = 100};
}

Method Purification()
{
    Method method = NewMethod("Purification with an automatic peak cut", "Demo");
    method.Header.SampleInfo = "Crude F-18 product";
    method.Lines = {
        MakeLine(0, Function::FlowrateMajorPump, FlowLine{4}),
        MakeLine(0, Function::CompositionMajorPump, CompositionLine{{90, 10, 0, 0}}),
        MakeLine(0, Function::ValvePosition, ValveLine{FractionValve, Waste}),
        MakeLine(0, Function::ValvePosition, ValveLine{TransferValve, Closed}),
        MakeLine(0, Function::StartChromatogram, StartChromatogramLine{{UvChannel, ActivityChannel}, SliceWidth}),
        MakeLine(0.05f, Function::ValvePosition, ValveLine{InjectionValve, Inject}),
        MakeLine(0.3f, Function::CompositionMajorPump, CompositionLine{{90, 10, 0, 0}}),
        MakeLine(1.6f, Function::CompositionMajorPump, CompositionLine{{40, 60, 0, 0}}),
        MakeLine(1.8f, Function::ValvePosition, ValveLine{InjectionValve, Load}),
        MakeLine(1.9f, Function::CompositionMajorPump, CompositionLine{{90, 10, 0, 0}}),
        MakeLine(RunMinutes, Function::StopChromatogram, StopChromatogramLine{.AllChannels = true}),
        {.Position = RunMinutes + 0.02f, .Function = Function::StopAll},
    };

    PeakWindow product = Window("Product", 1.1f, 1.75f);
    const auto turnTo = [](int position) {
        return std::vector{ToSamplingEvent(EventAction::OnValve(FractionValve, position))};
    };
    product.EventsAt(PeakSituation::PeakStart).SetEvents(turnTo(Product));
    product.EventsAt(PeakSituation::PeakEnd).SetEvents(turnTo(Waste));
    product.EndSamplingAtWindowEnd = true;
    method.PeakWindows = {Window("By-product", 0.6f, 1.02f), product};

    formats::QuantificationTable& quantification = method.Quantification;
    quantification.HalfLife = 109.77f;
    quantification.HalfLifeUnit = formats::HalfLifeUnit::Minutes;
    quantification.ReferenceAreaEnd = 0.15f;
    quantification.SetDecayChannels({ActivityChannel});
    quantification.CalibrationChannel = UvChannel;
    quantification.LineCount = 2;
    quantification.Lines[1] = {ByProductTime, "By-product", 10, 2.5f, 0.002f};
    quantification.Lines[2] = {ProductTime, "Product", 10, 10, 0.0018f};

    method.Printout.Set(formats::ReportOption::AutomaticReportPrinting, true);
    method.Header.AutomaticPrint = true;
    return method;
}

Method Rinse()
{
    Method method = NewMethod("Rinses the column before a purification", "Rinse");
    method.Lines = {
        MakeLine(0, Function::FlowrateMajorPump, FlowLine{6}),
        MakeLine(0, Function::CompositionMajorPump, CompositionLine{{0, 100, 0, 0}}),
        MakeLine(0, Function::StartChromatogram, StartChromatogramLine{{UvChannel}, SliceWidth}),
        MakeLine(0.4f, Function::CompositionMajorPump, CompositionLine{{90, 10, 0, 0}}),
        MakeLine(0.5f, Function::StopChromatogram, StopChromatogramLine{.AllChannels = true}),
    };
    return method;
}

/// A run looks for the entries beside the sequence file, so it works in any program folder.
formats::Sequence RinseAndPurify()
{
    return {{"Rinse.tcf", "Data/Rinse.tcf", Rinse().Lines.back().Position},
            {"Demo.tcf", "Data/Demo.tcf", Purification().Lines.back().Position}};
}

formats::ResultFile Chromatogram()
{
    formats::ResultFile file;
    file.Method = Purification();
    file.MethodFileTitle = "Demo.tcf";
    file.ReintegrationWindows = file.Method.PeakWindows;
    file.Header = {
        .Version = ProgramVersion, .UserName = "DrovaneView", .StartTime = Written, .SampleName = "Crude F-18 product"};
    file.Segments = {
        Record(UvChannel,
               {{0.27, 210, 0.014}, {0.34, 85, 0.02}, {ByProductTime, 240, 0.032}, {ProductTime, 780, 0.046}}, 5, 0.25),
        Record(ActivityChannel,
               {{0.3, 130, 0.025}, {ByProductTime + 0.02, 45, 0.036}, {ProductTime + 0.02, 1900, 0.05}}, 0, 0.6),
    };
    return file;
}

/// Chimes of these pitches, one after the other, as a 16-bit mono WAVE file.
std::string Chime(std::initializer_list<double> pitches)
{
    constexpr std::int32_t Rate = 22050;
    constexpr double Seconds = 0.35;
    formats::ByteWriter samples;
    for (const double pitch : pitches) {
        for (double time = 0; time < Seconds; time += 1.0 / Rate) {
            const double loudness = std::min(time * 200, 1.0) * std::pow(1 - time / Seconds, 2);
            samples(RoundToWhole<std::int16_t>(24000 * loudness * std::sin(2 * std::numbers::pi * pitch * time)));
        }
    }
    using Tag = formats::FixedText<4>;
    const auto size = static_cast<std::int32_t>(samples.Position());
    constexpr std::int16_t Pcm = 1, Channels = 1, BytesPerSample = 2, Bits = 16;
    formats::ByteWriter head;
    head(Tag("RIFF"), 36 + size, Tag("WAVE"), Tag("fmt"), 16, Pcm, Channels, Rate, Rate * BytesPerSample,
         BytesPerSample, Bits, Tag("data"), size);
    return head.Bytes() + samples.Bytes();
}

bool Write(const formats::Path& path, const Result<std::string>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    const Status status = bytes ? formats::ReplaceFile(path, *bytes) : Status(bytes.Error());
    if (!status)
        std::cerr << path << ": " << status.Error().Description << '\n';
    return static_cast<bool>(status);
}

} // namespace
} // namespace dv

int main(int argc, char** argv)
{
    using namespace dv;
    if (argc != 2)
        return 2;
    const formats::Path folder = argv[1];
    const bool written = Write(folder / "Data/Demo.rfp", formats::EncodeResultFile(Chromatogram())) &&
                         Write(folder / "Data/Demo.tcf", formats::EncodeControlFile(Purification())) &&
                         Write(folder / "Data/Rinse.tcf", formats::EncodeControlFile(Rinse())) &&
                         Write(folder / "Data/Demo.tcs", formats::EncodeSequenceFile(RinseAndPurify())) &&
                         Write(folder / "Sound/notify.wav", Chime({880, 660, 880, 660})) &&
                         Write(folder / "Sound/signal.wav", Chime({523, 659, 784}));
    return written ? 0 : 1;
}
