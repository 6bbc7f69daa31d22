#include "common/SetupFile.h"

#include "common/Text.h"

namespace dv {
namespace {

constexpr float LastVersionWithoutNames = 5.04002f;
constexpr float FirstVersionWithValidation = 5.04007f;
constexpr float FirstVersionWithTenHeatZones = 5.04036f;
constexpr float FirstVersionWithSixteenBoards = 5.04057f;
constexpr float FirstVersionWithDisplayBackground = 5.06031f;
constexpr int FirstBoards = 8;

/// Carries the configuration's honest types to or from the file's, so that the layout is written down once.
class Transfer {
public:
    explicit Transfer(formats::ByteReader& in) : in(&in) {}
    explicit Transfer(formats::ByteWriter& out) : out(&out) {}

    template <class... T>
    void operator()(T&... fields)
    {
        (Field(fields), ...);
    }

    /// A 16-bit number that is brought into its range when it is read.
    template <class T>
    void Within(T& value, int lowest, int highest)
    {
        Field(value);
        if (in)
            value = static_cast<T>(std::clamp(static_cast<int>(value), lowest, highest));
    }

    void Count(int& count, int highest)
    {
        Field(count);
        damaged |= !InRange(count, 0, highest);
        count = std::clamp(count, 0, highest);
    }

    void Byte(int& value, int highest = UINT8_MAX) { value = std::min<int>(As<std::uint8_t>(value), highest); }
    void Twips(int& pixels) { pixels = RoundToWhole<std::int16_t>(As<float>(pixels * TwipsPerPixel) / TwipsPerPixel); }
    void FloatColour(QColor& colour) { colour = FromStoredColour(RoundToWhole(As<float>(ToStoredColour(colour)))); }

    template <std::size_t Length>
    void Text(QString& text)
    {
        text = ToQString(As<formats::FixedText<Length>>(text.toStdString()));
    }

    /// UTF-8 behind its length: a path may be long, and hold characters that Windows-1252 lacks.
    void Path(QString& path)
    {
        const QByteArray bytes = path.toUtf8();
        const std::size_t length = As<std::uint16_t>(bytes.size());
        if (in)
            path = ToQString(in->Take(length));
        else
            out->WriteRaw(bytes.data(), length);
    }

    bool Damaged() const { return damaged; }

private:
    template <class Stored>
    Stored As(const auto& value)
    {
        auto stored = static_cast<Stored>(value);
        in ? (*in)(stored) : (*out)(stored);
        return stored;
    }

    template <class T>
    void Field(T& value)
    {
        if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>)
            value = static_cast<T>(As<std::int16_t>(value));
        else if constexpr (requires { Fields(*this, value); })
            Fields(*this, value);
        else
            value = As<T>(value);
    }

    template <class T, std::size_t Size>
    void Field(std::array<T, Size>& elements)
    {
        for (T& element : elements)
            Field(element);
    }

    void Field(float& value)
    {
        const float stored = As<float>(value);
        value = std::isfinite(stored) ? stored : 0;
    }
    void Field(QColor& colour) { colour = FromStoredColour(As<std::int32_t>(ToStoredColour(colour))); }
    void Field(QString& name) { Text<50>(name); }

    formats::ByteReader* in = nullptr;
    formats::ByteWriter* out = nullptr;
    bool damaged = false;
};

void Fields(Transfer& io, DisplayItem& item)
{
    io(item.Shown);
    io.FloatColour(item.ForeColor);
    io(item.ItemIndex, item.BandIndex, item.Position, item.NewRow);
    io.Twips(item.Width);
}

void Fields(Transfer& io, WindowPlacement& window)
{
    const QRect& old = window.Geometry;
    int top = old.top(), left = old.left(), width = old.width(), height = old.height();
    io(window.Open);
    for (int* length : {&top, &left, &width, &height})
        io.Twips(*length);
    window.Geometry = QRect(left, top, width, height);
}

void Fields(Transfer& io, ChannelProperties& channel)
{
    io(channel.Active, channel.Name, channel.Factor, channel.Offset);
    io.Text<20>(channel.Dimension);
    io(channel.CurrentColor, channel.LastColor, channel.PrinterColor, channel.TimeMin, channel.TimeMax, channel.YMin,
       channel.YMax, channel.AutoScaling, channel.AutoTimeScaling, channel.ShowGradient, channel.ShowPeakwindows,
       channel.ShowAnnotations, channel.ShowLastChrom, channel.ShowElapsedTimeLine);
}

void Fields(Transfer& io, SerialDeviceConfig& device)
{
    int enabled = device.Enabled; // An interface is stored as 1, not as -1.
    io(enabled, device.Address);
    device.Enabled = enabled != 0;
    io.Byte(device.Port);
    io.Byte(device.StopBits);
}

void Fields(Transfer& io, DispenserConfig& dispenser)
{
    io(dispenser.Enabled);
    for (int* number : {&dispenser.Address, &dispenser.StopBits, &dispenser.Port, &dispenser.SyringeType})
        io.Byte(*number);
    io(dispenser.SyringeVolume);
}

void Fields(Transfer& io, ValveConfig& valve)
{
    int type = static_cast<int>(valve.Type);
    io(valve.Configured, valve.Address, valve.Positions);
    io.Byte(valve.Port);
    io.Byte(type, static_cast<int>(ValveDriveType::Vici));
    valve.Type = static_cast<ValveDriveType>(type);
}

void Fields(Transfer& io, BoardDefinition& board)
{
    io(board.I2CAddress);
    io.Within(board.Outputs, 0, BoardDefinition::MaxOutputs);
    io.Within(board.InputBit, 0, 8);
    for (int output = 1; output <= BoardDefinition::MaxOutputs; ++output)
        io.Within(board.Valves[output], 0, MaxValves);
}

void Fields(Transfer& io, ValveLockingRules& rules)
{
    int count = static_cast<int>(rules.size());
    io.Count(count, MaxLockingRules);
    rules.resize(count);
    for (ValveLockingRule& rule : rules) {
        io.Within(rule.Valve1, 0, MaxValves);
        io.Within(rule.Valve2, 0, MaxValves);
        io(rule.Position1, rule.Position2);
    }
}

void Fields(Transfer& io, DeviceDescriptionSet& names)
{
    io(names.OutputFlags, names.OutputNames, names.InputFlags, names.InputNames, names.ValveFlags, names.ValveNames);
}

void Fields(Transfer& io, LimiterSettings& limiter)
{
    io.Within(limiter.ActivationSource, 0, 4);
    io.Within(limiter.ActivationValve, -1, MaxValves - 1);
    io(limiter.ActivationValvePosition);
    io.Within(limiter.ActivationOutput, -1, DigitalOutputCount - 1);
    io.Within(limiter.ActivationInput, -1, DigitalInputCount - 1);
    io(limiter.ActivationOutputState, limiter.ActivationInputState, limiter.ActivationAuxState);
    io.Within(limiter.LimitType, 0, 1);
    io.Within(limiter.VolumeUnit, 0, 2);
    io.Within(limiter.TimeUnit, 0, 2);
    io(limiter.MaxVolume, limiter.MaxTime);
    io.Within(limiter.OutputKind, 0, 2);
    io.Within(limiter.OutputValve, -1, MaxValves - 1);
    io.Within(limiter.OutputDigitalOutput, -1, DigitalOutputCount - 1);
}

void Fields(Transfer& io, AnnotationEntry& entry)
{
    io(entry.Enabled, entry.Text, entry.Flag);
    io.Within(entry.Kind, 0, 5);
    io.Within(entry.Valve, -1, MaxValves - 1);
    io(entry.ValvePosition);
    io.Within(entry.Output, -1, DigitalOutputCount - 1);
    io.Within(entry.Input, -1, DigitalInputCount - 1);
    io(entry.OutputState, entry.InputState, entry.AuxState);
}

void Fields(Transfer& io, DeadTimeEntry& entry)
{
    io.Within(entry.DeadType, 0, 1);
    io(entry.DeadTime, entry.DeadVolume);
}

void Fields(Transfer& io, UserChannelDefinition& channel)
{
    for (int& source : channel.Sources)
        io.Within(source, -1, 16);
    for (auto& operation : channel.Operations)
        io.Within(operation, -1, 4);
    io(channel.Coefficients);
}

void Fields(Transfer& io, SolventSupplySettings& stock)
{
    bool monitorOn = false; // The block has a place for it, but the window table says whether the window is open.
    io(monitorOn);
    for (QString& name : stock.Names)
        io.Text<30>(name);
    io(stock.Total, stock.WasteTotal, stock.Current, stock.WasteCurrent, stock.Percent, stock.WastePercent,
       stock.UnitFactor, stock.RunUse, stock.Reserved, stock.WarningEnabled, stock.WarningLevel, stock.AlarmOn,
       stock.StopEnabled, stock.StopLevel);
    io.Within(stock.StopMode, 0, 1);
}

void Fields(Transfer& io, ColourEntry& entry)
{
    io(entry.Flag, entry.Colour);
}

void Fields(Transfer& io, CompareColor& colours)
{
    io(colours.DisplayColor, colours.PrinterColor);
}

void Fields(Transfer& io, ScalingLimit& limit)
{
    io(limit.AutoSize, limit.TimeEnd, limit.TimeStart, limit.ValueMax, limit.ValueMin);
}

void Fields(Transfer& io, RecentFileList& files)
{
    files.resize(MaxRecentFiles);
    for (QString& path : files)
        io.Path(path);
    files.removeAll(QString());
}

void Layout(Transfer& io, float version, Configuration& config)
{
    const auto boards = [&](int first, int last) {
        for (int board = first; board <= last; ++board)
            io(config.BoardTable[board]);
    };
    io(config.DisplayTable, config.WindowTable, config.ChannelTable, config.SerialDevices, config.DispenserTable,
       config.ControlInputs);
    io.Count(config.ValveCount, MaxValves);
    io(config.ValveTable);
    boards(1, FirstBoards);
    io(config.ValveLockings, config.PresetValues, config.GradientValves, config.DifferentPumps, config.Limiter,
       config.Annotations.Waste, config.Annotations.Fraction, config.Annotations.Step, config.DeadTimes.Collector,
       config.DeadTimes.Valves, config.DeadTimes.Outputs, config.DeadTimes.Aux, config.UserChannel,
       config.DeviceDescriptions, config.DacValues, config.TemperatureSetpoints, config.SolventSupply,
       config.ToolbarButtonHidden, config.ProgramColours, config.CompareColors, config.VisualisationColours,
       config.ScalingLimits, config.GraphicScaling);
    io.Within(config.WindowArrangement, 0, 3);
    io(config.ElapsedTimeInMinutes, config.ManualSampleIdEnabled, config.FunctionDisable, config.PrintOptions);
    for (QString& folder : config.FolderPaths)
        io.Path(folder);
    io(config.ControlFileHistory, config.EditorFileHistory, config.SequenceEditorHistory, config.ReconstructionHistory,
       config.IntegrationHistory);
    io.Path(config.VisualisationFile);
    io.Path(config.LastResultFile);
    if (version > LastVersionWithoutNames)
        io(config.ValvePositionNames, config.DispenserNameFlags, config.DispenserNames, config.DispenserPositionNames);
    if (version >= FirstVersionWithValidation)
        io(config.ValidatedFlag);
    if (version >= FirstVersionWithSixteenBoards)
        boards(FirstBoards + 1, MaxValveBoards);
}

void FillInForOlderVersion(Configuration& config, float version)
{
    if (version <= LastVersionWithoutNames) {
        const Configuration factory = FactoryConfiguration();
        config.ValvePositionNames.fill(factory.ValvePositionNames.back());
        config.DispenserNames = factory.DispenserNames;
        config.DispenserPositionNames = factory.DispenserPositionNames;
    }
    if (version < FirstVersionWithTenHeatZones) {
        for (int zone = 7; zone <= HeatZoneCount; ++zone)
            config.PresetValues[Preset::HeatZone(zone)] = TemperatureNotSet;
    }
    if (version < FirstVersionWithDisplayBackground)
        config.ProgramColours[ProgramColour::DisplayBackground].Colour = Qt::black;
}

void RepairValves(Configuration& config)
{
    for (int number = 1; number <= FirstBoards; ++number) {
        BoardDefinition& board = config.BoardTable[number];
        board.I2CAddress = std::clamp(board.I2CAddress, 32, 39);
        board.Outputs = std::max(board.Outputs, 1);
    }
    for (BoardDefinition& board : config.BoardTable)
        std::ranges::replace_if(
            board.Valves, [&](int valve) { return valve > config.ValveCount; }, 0);
    auto& flags = config.DeviceDescriptions.ValveFlags;
    std::fill(flags.begin() + config.ValveCount + 1, flags.end(), false);
}

bool IsSetupVersion(float version)
{
    return version >= 5 && version < 100;
}

} // namespace

std::string EncodeSetupFile(SetupFile file)
{
    formats::ByteWriter out;
    out(file.Version);
    Transfer io(out);
    Layout(io, file.Version, file.Records);
    return std::move(out).Bytes();
}

Result<std::string> ReadSetupFileBytes(const formats::Path& path)
{
    return formats::ReadFile(path, LargestSetupFile(), sizeof(float),
                             [](std::string_view head, std::uintmax_t size) -> Result<std::uintmax_t> {
                                 if (head.size() == sizeof(float) &&
                                     !IsSetupVersion(formats::ByteReader(head).Read<float>()))
                                     return Failure{"The file is damaged"};
                                 return size;
                             });
}

std::uintmax_t LargestSetupFile()
{
    static const std::uintmax_t largest = [] {
        SetupFile file{ProgramVersion, FactoryConfiguration()};
        Configuration& config = file.Records;
        const QString longest(std::numeric_limits<std::uint16_t>::max(), 'x');
        std::ranges::fill(config.FolderPaths, longest);
        for (RecentFileList* list :
             {&config.ControlFileHistory, &config.EditorFileHistory, &config.SequenceEditorHistory,
              &config.ReconstructionHistory, &config.IntegrationHistory})
            *list = RecentFileList(MaxRecentFiles, longest);
        config.VisualisationFile = config.LastResultFile = longest;
        config.ValveLockings.resize(MaxLockingRules);
        return EncodeSetupFile(std::move(file)).size();
    }();
    return largest;
}

Result<SetupFile> DecodeSetupFile(std::string_view bytes)
{
    formats::ByteReader in(bytes);
    SetupFile file{in.Read<float>(), {}};
    Transfer io(in);
    Layout(io, file.Version, file.Records);
    if (in.RanShort())
        return Failure{"Input past end of file"};
    if (io.Damaged() || !IsSetupVersion(file.Version))
        return Failure{"The file is damaged"};
    FillInForOlderVersion(file.Records, file.Version);
    RepairValves(file.Records);
    return file;
}

} // namespace dv
