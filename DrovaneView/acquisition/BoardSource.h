#pragma once

#include "acquisition/AcquisitionBuffer.h"
#include "acquisition/PointSource.h"
#include "common/BoardLibrary.h"

namespace dv::acquisition {

/// The board's points. Setting its interval drops what waits on every channel, so while a channel records that is done
/// only when a finer interval is needed, and with the waiting points saved.
class BoardSource final : public PointSource {
public:
    explicit BoardSource(BoardLibrary& board) : board(board) {}

    formats::ChannelSet Open() override;
    void Close() override;
    std::vector<Pass> TakePasses() override;
    float Temperature() override;
    void ChromatogramStarts(int channel, int sliceWidth, bool alone, std::chrono::milliseconds late) override;
    void ChromatogramStopped(int channel, int nextWidth, bool alone) override;

private:
    void Fetch();
    void SetInterval(int interval, int channel);

    BoardLibrary& board;
    BoardChannelKinds kinds{};
    int samplingInterval = IdleSliceWidth;
    std::vector<Pass> fetched;
};

} // namespace dv::acquisition
