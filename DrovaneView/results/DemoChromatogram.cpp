#include "results/DemoChromatogram.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/Text.h"
#include "formats/ResultFile.h"

namespace dv::results {

DemoSignal GetDemoChromatogram(const Settings& settings, const ProgramFolder& folder, ErrorLog& errors)
{
    const QString path = folder.File(settings.DemoChromatogram);
    if (settings.DemoChromatogram.isEmpty() || !FileExists(path))
        return {};
    const Result<std::string> bytes = formats::ReadResultFileBytes(ToPath(path));
    const auto channels = bytes ? formats::FindChannels(*bytes) : bytes.Error();
    if (!channels) {
        errors.LogError("ModResultfile - GetDemoChromatogram", ToQString(channels.Error().Description));
        return {};
    }
    for (const formats::StoredChannel& channel : *channels) {
        if (channel.Header.Channel == settings.DemoUvChannel)
            return {channel.Samples(), channel.Header.SliceWidth};
    }
    return {};
}

} // namespace dv::results
