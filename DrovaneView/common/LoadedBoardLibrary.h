#pragma once

#include "common/BoardLibrary.h"
#include "common/SharedLibrary.h"

namespace dv {

/// The board library as it is installed. A call whose function is missing answers as a missing board or an unreadable
/// file would.
class LoadedBoardLibrary : public BoardLibrary {
public:
    static constexpr const char* FileName = "KATRO.DLL";

    /// `path` names the library's file; the library takes its settings from the same folder.
    LoadedBoardLibrary(const QString& path, SharedLibrary::FailureHandler onFailure);

    QString get_version() override;
    int checkcalibration() override;
    ValidationResult Validation(bool on) override;
    void FreeChannels(const BoardChannelKinds& kinds) override;
    void EndData() override;

    BoardChannelKinds InitData() override;
    void InitChannel(int intervalMs, int channel) override;
    void ClearChannel(int channel) override;
    void StartData(int channel) override;
    void StopData(int channel) override;
    std::optional<BoardPoints> GetAllPoints() override;
    BoardPhysicalValues GetAllPhysPoints() override;
    float get_boardtemp() override;

    void DefineBoardex(std::span<const BoardDefinition> modules) override;
    void SetValve(int valve, int position) override;
    void SetEventBit(int output, bool on) override;
    BoardBits ReadBox() override;
    void set_dac_value(int value, int output) override;
    int set_temp(float celsius, int zone) override;
    bool heater_ready(int zone) override;
    int get_power(int zone) override;

    void auto_zero() override;
    void UVDetSetWave(int nanometres) override;
    void UVDetSetRange(int range) override;
    std::optional<UvLampStatistics> GetUVDetGLPParameter() override;
    std::optional<LedStatistics> GetLEDDetGLPParameter() override;
    void ResetUVDetGLPParameter() override;
    void SendRS(const QByteArray& bytes) override;
    QByteArray GetRS() override;

    void InitPeak(int intervalMs) override;
    bool SetParam(float slope, int filterFactor, int maxBaseline) override;
    PeakFlags DoPeak(float point) override;
    void ForcePeakEnd() override;
    void EndPeak() override;

    IntegratedPeaks Peak(const QString& path, std::span<const PeakDetectionWindow> windows,
                         std::span<const float> limiterTimes, int channel) override;
    std::vector<ManualPeakRecord> SetPeak(const QString& path, int channel, float start, float end,
                                          std::span<const float> drops) override;
    SliceStatus MakeSlices(const QString& path, const QString& baseName) override;

protected:
    SharedLibrary library;
};

} // namespace dv
