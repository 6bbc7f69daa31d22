#include "acquisition/BoardSource.h"

#include "common/BoardLibrary.h"

namespace dv::acquisition {

formats::ChannelSet BoardSource::Open()
{
    kinds = board.InitData();
    formats::ChannelSet present;
    for (int channel = 1; channel <= BoardChannelCount; ++channel) {
        // The board gives the channels that it keeps for itself a negative kind.
        if (kinds[channel] <= ChannelKind::Absent)
            continue;
        present.Set(channel);
        board.InitChannel(IdleSliceWidth, channel);
        board.ClearChannel(channel);
    }
    board.StartData(BoardLibrary::AllChannels);
    return present;
}

void BoardSource::Close()
{
    board.FreeChannels(kinds);
    board.EndData();
}

std::vector<Pass> BoardSource::TakePasses()
{
    Fetch();
    return std::exchange(fetched, {});
}

float BoardSource::Temperature()
{
    return board.get_boardtemp();
}

void BoardSource::ChromatogramStarts(int channel, int sliceWidth, bool alone, std::chrono::milliseconds)
{
    if (alone) {
        fetched.clear();
        SetInterval(IntervalFor(sliceWidth), channel);
    } else if (const int shared = SharedInterval(samplingInterval, sliceWidth); shared != samplingInterval) {
        Fetch();
        SetInterval(shared, channel);
    }
    board.StartData(channel);
}

void BoardSource::ChromatogramStopped(int channel, int nextWidth, bool alone)
{
    if (alone)
        SetInterval(IntervalFor(nextWidth), channel);
}

void BoardSource::Fetch()
{
    while (const std::optional<BoardPoints> points = board.GetAllPoints()) {
        fetched.push_back({points->Values, samplingInterval});
        if (points->Waiting <= 0)
            break;
    }
}

void BoardSource::SetInterval(int interval, int channel)
{
    // The board does not know the user channel, and any of its own sets the interval of all.
    board.InitChannel(interval, channel == UserChannelNumber ? 1 : channel);
    samplingInterval = interval;
}

} // namespace dv::acquisition
