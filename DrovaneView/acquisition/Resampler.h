#pragma once

namespace dv::acquisition {

/// The board has one interval for all channels. This turns its points into those of one chromatogram's slice width, so
/// that the time axis stays true beside a channel that wants another. Points of the right width pass unchanged.
class Resampler {
public:
    explicit Resampler(int sliceWidth = 1) : sliceWidth(sliceWidth) {}

    /// Takes a value that lasted `interval` ms, and hands `complete` the mean of every slice that ends with it.
    void Add(float value, int interval, auto complete)
    {
        while (filled + interval >= sliceWidth) {
            const int missing = sliceWidth - filled;
            const double mean = (sum + static_cast<double>(value) * missing) / sliceWidth;
            interval -= missing;
            filled = 0;
            sum = 0;
            complete(static_cast<float>(mean));
        }
        filled += interval;
        sum += static_cast<double>(value) * interval;
    }

private:
    int sliceWidth;
    int filled = 0;
    double sum = 0;
};

} // namespace dv::acquisition
