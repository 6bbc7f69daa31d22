#include "KATRO/board/Settings.h"

#include "formats/Version.h"

namespace dv::katro {
namespace {

namespace fs = std::filesystem;
using formats::IniFile;
using formats::Path;

constexpr std::size_t SnapshotSize = 38812;
constexpr std::size_t SnapshotBodySize = SnapshotSize - sizeof(std::uint32_t);
/// The inputs "Temp 1" to "Temp 8".
constexpr Numbered<int, HeaterZones> DefaultSensors{0, 7, 8, 9, 10, 11, 12, 17, 18};

Path SettingsPath(const Path& folder)
{
    return formats::ResolvePath(folder / "DrovaneView.ini");
}

Path SnapshotPath(const Path& folder)
{
    return formats::ResolvePath(folder / "DrovaneView.dat");
}

int PhysicalOrNone(int channel)
{
    return InRange(channel, 1, KatroPhysicalChannels) ? channel : 0;
}

HeaterSettings ReadHeater(const IniFile& ini, int zone)
{
    const std::string section = "Heater" + std::to_string(zone);
    const auto positive = [&](const char* key, float fallback) {
        const float value = ini.Number(section, key, fallback);
        return value > 0 ? value : fallback;
    };
    const HeaterSettings standard;
    return {.Sensor = PhysicalOrNone(ini.Integer(section, "Sensor", DefaultSensors[zone])),
            .MaxTemperature = ini.Number(section, "MaxTemperature", standard.MaxTemperature),
            .Precision = positive("Precision", standard.Precision),
            .ProportionalBand = positive("ProportionalBand", standard.ProportionalBand),
            .IntegralSeconds = positive("IntegralSeconds", standard.IntegralSeconds)};
}

DetectionSettings ReadPresets(const IniFile& ini)
{
    constexpr auto Section = "IntegrationPresets";
    const DetectionSettings standard;
    return DetectionSettings{ini.Number(Section, "SlopeSensitivity", standard.SlopeSensitivity),
                             ini.Integer(Section, "FilterFactor", standard.FilterFactor),
                             ini.Number(Section, "MaxBaselineLevel", standard.MaxBaseline)}
        .Limited();
}

/// FNV-1a.
std::uint32_t Checksum(std::string_view bytes)
{
    std::uint32_t sum = 2166136261;
    for (const unsigned char byte : bytes)
        sum = (sum ^ byte) * 16777619;
    return sum;
}

std::string EncodeSnapshot(const Settings& settings)
{
    std::string body = formats::Encode(ProgramVersion) + formats::Encode(settings);
    body.resize(SnapshotBodySize);
    return body + formats::Encode(Checksum(body));
}

std::optional<Settings> DecodeSnapshot(std::string_view bytes)
{
    const std::string_view body = bytes.substr(0, SnapshotBodySize);
    if (bytes.size() != SnapshotSize || bytes.substr(body.size()) != formats::Encode(Checksum(body)))
        return std::nullopt;

    auto settings = formats::ByteReader(body.substr(sizeof ProgramVersion)).Read<Settings>();
    for (auto& channel : settings.PhysicalChannels)
        channel = PhysicalOrNone(channel);
    for (auto& heater : settings.Heaters)
        heater.Sensor = PhysicalOrNone(heater.Sensor);
    settings.DetectorChannel = PhysicalOrNone(settings.DetectorChannel);
    return settings;
}

} // namespace

Settings Settings::From(const IniFile& ini)
{
    Settings settings;
    settings.Simulated = ini.Integer("Board", "Simulated") == 1;
    settings.Stepped = ini.Integer("Board", "Stepped") == 1;
    settings.Signal = ini.Text("Board", "Signal");
    for (int channel = 1; channel <= KatroLogicalChannels; ++channel)
        settings.PhysicalChannels[channel] =
            PhysicalOrNone(ini.Integer("PhysicalChannels", "Channel" + std::to_string(channel)));
    for (int zone = 1; zone <= HeaterZones; ++zone)
        settings.Heaters[zone] = ReadHeater(ini, zone);
    settings.Detector = DetectorType{ini.Integer("UVDetector", "Type", static_cast<int>(settings.Detector))};
    settings.DetectorChannel = PhysicalOrNone(ini.Integer("UVDetector", "Channel", settings.DetectorChannel));
    settings.IntegrationPresets = ReadPresets(ini);
    return settings;
}

Settings Settings::Load(const Path& folder)
{
    if (const auto snapshot = formats::ReadFile(SnapshotPath(folder), SnapshotSize)) {
        if (const auto settings = DecodeSnapshot(*snapshot))
            return *settings;
    }
    const auto ini = IniFile::Load(SettingsPath(folder));
    return From(ini ? *ini : IniFile());
}

ValidationResult Validate(const Path& folder)
{
    const Path settingsPath = SettingsPath(folder);
    const auto ini = IniFile::Load(settingsPath);
    if (!ini)
        return ValidationResult::Failed;

    std::error_code error;
    fs::remove(SnapshotPath(folder), error);
    if (error || !formats::ReplaceFile(SnapshotPath(folder), EncodeSnapshot(Settings::From(*ini))))
        return ValidationResult::Failed;
    if (!fs::exists(settingsPath, error))
        return ValidationResult::DoneWithDefaults;

    constexpr auto AnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(settingsPath, AnyWrite, fs::perm_options::remove, error);
    return ValidationResult::Done;
}

ValidationResult Unvalidate(const Path& folder)
{
    std::error_code error;
    fs::remove(SnapshotPath(folder), error);
    if (error)
        return ValidationResult::Failed;
    fs::permissions(SettingsPath(folder), fs::perms::owner_write, fs::perm_options::add, error);
    return ValidationResult::Done;
}

} // namespace dv::katro
