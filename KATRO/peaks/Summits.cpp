#include "KATRO/peaks/Summits.h"

#include "KATRO/peaks/BaselineRules.h"
#include "KATRO/peaks/FlankWalk.h"
#include "KATRO/peaks/PeakDetector.h"

#include <cmath>
#include <numbers>

namespace dv::katro {
namespace {

/// A rise that gives back less than this share of itself is a step of the baseline.
constexpr double LeastFall = 0.2;
/// How many times its own length a rise is given to fall again.
constexpr int LengthsToFall = 3;
/// A summit must stand so many deviations of the smoothed noise, and so many digits, above both its flanks.
constexpr double LeastHeightInNoise = 5;
constexpr double LeastHeightInDigits = 2.5;

/// A front at rest varies by less than the least height of a summit, and by less than this share of its rise.
constexpr double RestScatter = 0.01;

/// Bunching stops at this smoothing width, and is not held back by a summit that could be noise itself.
constexpr double LongestSmoothingSeconds = 10;
constexpr double ClearHeightInNoise = 20;
/// A summit too gentle for the sensitivity is a peak all the same where it is at least so many times as wide at half
/// height as the narrowest clear one, on both sides of its apex, and stands clear of the noise between two stretches
/// where the signal rests: its slope is gentle for its width and not for its height. A summit no wider than the peaks
/// beside it is gentle because it is low, as a wave of the baseline between two peaks is.
constexpr int BroaderThanNarrowest = 2;
/// A summit that one smoothing finds, the next ones find as well, as long as it is no more than so many times as wide
/// as this one: the search for gentle summits on this smoothing looks for those up to that width and leaves broader
/// ones to the wider smoothings, which cost far less. At 4 a broad peak in the slow noise of a detector's time constant
/// was found on a smoothing that read it 2 % too large; 8 costs a train of peaks a tenth more time than no search for
/// gentle summits at all, and a search with the noise's own sensitivity on every smoothing 1.8 times as much.
constexpr int NextSmoothings = 8;

/// A flank is seen to stop flattening on steps of half its half width, and of no fewer samples.
constexpr int LeastFlankStep = 3;

/// From a start or valley to the next valley or end.
struct Stretch {
    int First = 0;
    int Last = 0;
    bool EndsInValley = false;
};

class SummitSearch {
public:
    SummitSearch(Signal signal, double secondsPerPoint, const Background& background, const DetectionSettings& settings,
                 int bunch)
        : signal(signal), secondsPerPoint(secondsPerPoint), background(background), settings(settings), bunch(bunch),
          smoothing(bunch * settings.FilterFactor), lastPoint(static_cast<int>(signal.size()) - 1),
          noise(background.Noise(smoothing))
    {}

    /// `apart` are the apices of summits that stand clear of the noise at the finest smoothing: no stretch holds two.
    Summits Run(const std::vector<int>& apart = {}) const;
    /// Whether the noise, and not the sensitivity, decides what is a peak.
    bool IsLimitedByNoise() const
    {
        return PeakDetector::Significance * SlopeNoise() > settings.SlopePerPoint(secondsPerPoint);
    }
    bool IsClear(const Summit& summit) const { return summit.Height > ClearHeightInNoise * noise; }
    /// The same search with a sensitivity that finds the summits too gentle for the settings' own that this smoothing
    /// is for; none where there are none.
    std::optional<SummitSearch> ForGentleSummits(bool widest) const;
    bool StandsBetweenRests(const Summit& summit) const;

private:
    struct Sample {
        int Point;
        /// Smoothed, and free of drift.
        double Level;
    };
    using Profile = std::vector<Sample>;

    double SlopeNoise() const;
    std::optional<double> RestBeside(const Summit& summit, const Side& side, int outwards) const;
    std::optional<double> RestingLevel(int first, int last, int halfWidth, double spread) const;
    std::vector<Stretch> Detect() const;
    std::vector<Stretch> Parted(const std::vector<Stretch>& stretches, const std::vector<int>& apart) const;
    Profile ProfileOf(int first, int last) const;
    double DriftOf(int first, int last) const { return background.Drift(first + (last - first) / 2); }
    template <class Iterator>
    Iterator RestOf(const Stretch& stretch, const Iterator& apex, const Iterator& end, const Iterator& lowest,
                    double least) const;
    bool ClimbsOutOf(const Stretch& stretch, int floor, int reach, double level) const;
    std::optional<Summit> Describe(const Stretch& stretch) const;
    int TopOf(const Stretch& stretch, int apex) const;
    double FallFromTop(const Stretch& stretch, int top) const;
    template <class Iterator>
    Side SideOf(Iterator apex, Iterator lowest, double ground) const;
    template <class Iterator>
    Iterator OffItsFlank(const Iterator& half, const Iterator& foot, int halfWidth, double height) const;

    Signal signal;
    double secondsPerPoint;
    const Background& background;
    DetectionSettings settings;
    int bunch;
    int smoothing;
    int lastPoint;
    double noise;
};

/// Per point of the signal. A fitted slope is nearly that between the means of the line's two halves.
double SummitSearch::SlopeNoise() const
{
    const int half = std::max(smoothing / 2, bunch);
    const double width = std::max(smoothing, 2 * bunch);
    return background.Noise(half) * std::sqrt(12.0 * half / (width * (width * width - bunch * bunch)));
}

/// With the least slope that stands out of the noise at this smoothing, or that of the lowest clear summit that is as
/// wide as the wider smoothings leave to this one, whichever is steeper; on the `widest` smoothing every broader summit
/// is this one's.
std::optional<SummitSearch> SummitSearch::ForGentleSummits(bool widest) const
{
    // The steepest slope of a Gaussian, in its height over its width at half height.
    const double steepest = 2 * std::sqrt(2 * std::numbers::ln2) / std::sqrt(std::numbers::e);
    const double lowest = ClearHeightInNoise * noise * std::sqrt(smoothing);
    const double gentlest = widest ? 0 : steepest * lowest / (NextSmoothings * smoothing * secondsPerPoint) * 1000;
    const double noiseLimit = PeakDetector::Significance * SlopeNoise() / secondsPerPoint * 1000;
    const double sensitivity = std::max(gentlest, noiseLimit);
    if (sensitivity >= settings.SlopeSensitivity)
        return std::nullopt;
    DetectionSettings gentle = settings;
    gentle.SlopeSensitivity = static_cast<float>(sensitivity);
    return SummitSearch(signal, secondsPerPoint, background, gentle, bunch);
}

/// The level, at the middle of `first` to `last`, at which the signal rests there: on means over a third of
/// `halfWidth`, it varies by less than `spread` besides the drift.
std::optional<double> SummitSearch::RestingLevel(int first, int last, int halfWidth, double spread) const
{
    if (first < 0 || last > lastPoint || last <= first)
        return std::nullopt;
    const int width = std::max(halfWidth / rules::ValleyMeansPerHalfWidth, 1);
    const double drift = background.Drift(first);
    double lowest = HUGE_VAL;
    double highest = -HUGE_VAL;
    double sum = 0;
    int count = 0;
    for (int point = first; point <= last; point += std::max(width / 2, 1), ++count) {
        const double level = MeanAround(signal, point, width) - drift * (point - first);
        lowest = std::min(lowest, level);
        highest = std::max(highest, level);
        sum += level;
    }
    if (highest - lowest >= spread)
        return std::nullopt;
    return sum / count + drift * (last - first) / 2;
}

/// Where the signal comes to rest beyond the foot of one side, within a half width of it, for half a half width as a
/// flank runs out: its level there, carried to the apex with the drift. `outwards` is -1 before the summit, 1 behind.
std::optional<double> SummitSearch::RestBeside(const Summit& summit, const Side& side, int outwards) const
{
    const int length = std::max(side.HalfWidth / 2, 1);
    const double spread = rules::FlatSpread * summit.Height;
    for (int shift = 0; shift <= side.HalfWidth; shift += std::max(length / 2, 1)) {
        const int near = side.Foot + outwards * shift;
        const int far = near + outwards * length;
        if (const std::optional<double> level =
                RestingLevel(std::min(near, far), std::max(near, far), side.HalfWidth, spread)) {
            const int middle = (near + far) / 2;
            return *level + background.Drift(summit.Apex) * (summit.Apex - middle);
        }
    }
    return std::nullopt;
}

/// Whether the signal rests on both sides of a summit and it stands clear of the noise of single samples above both
/// rests, rising from the one and falling to the other by more than the two differ. A hump of a baseline that wanders
/// has no rest beside it; one before a step of the baseline falls by far more than it rose.
bool SummitSearch::StandsBetweenRests(const Summit& summit) const
{
    const std::optional<double> before = RestBeside(summit, summit.Front, -1);
    const std::optional<double> after = before ? RestBeside(summit, summit.Tail, 1) : std::nullopt;
    if (!after)
        return false;
    const double rise = summit.Level - *before;
    const double fall = summit.Level - *after;
    const double least = std::min(rise, fall);
    return least > ClearHeightInNoise * noise * std::sqrt(smoothing) && std::abs(rise - fall) < least;
}

std::vector<Stretch> SummitSearch::Detect() const
{
    const double slopeNoise = SlopeNoise();
    PeakDetector detector(settings, secondsPerPoint * bunch);
    detector.SetBackground(0, slopeNoise * bunch);
    for (int n = 0; n < PeakDetector::WarmUpPoints; ++n)
        detector.Next(static_cast<float>(Mean(signal, 0, smoothing - 1)));

    const std::vector<float> means = bunch > 1 ? BunchMeans(signal, bunch) : std::vector<float>();
    const Signal fed = bunch > 1 ? Signal(means) : signal;

    std::vector<Stretch> stretches;
    for (std::size_t n = 0, driftEnd = 0; n < fed.size(); ++n) {
        if (n >= driftEnd) {
            const int point = static_cast<int>(n) * bunch;
            detector.SetBackground(background.Drift(point) * bunch, slopeNoise * bunch);
            driftEnd = std::min<std::size_t>(n + background.PointsOfSameDrift(point) / bunch + 1, fed.size());
        }
        int flags = 0;
        n += detector.UpToBorder(fed.subspan(n, driftEnd - n), flags);
        if (n == driftEnd) {
            --n;
            continue;
        }
        const int point = static_cast<int>(n) * bunch;

        if (flags & KatroPeakEnd) {
            stretches.back().Last = point;
            continue;
        }
        const int earliest = stretches.empty() ? 0 : stretches.back().First + 1;
        const int first = std::clamp(point - detector.Delay() * bunch, earliest, point);
        if (!stretches.empty()) {
            stretches.back().Last = std::min(stretches.back().Last, first);
            stretches.back().EndsInValley = flags & KatroValley;
        }
        stretches.push_back({first, lastPoint});
    }
    return stretches;
}

SummitSearch::Profile SummitSearch::ProfileOf(int first, int last) const
{
    // A few hundred samples describe any flank; the exact apex is found later, among the raw points.
    constexpr int Resolution = 200;
    const int stride = std::max({std::min((last - first) / Resolution, 4 * smoothing), smoothing / 2, 1});
    const double drift = DriftOf(first, last);
    Profile profile;
    profile.reserve((last - first) / stride + 2);
    for (int point = first;; point = std::min(point + stride, last)) {
        profile.push_back({point, MeanAround(signal, point, smoothing) - drift * (point - first)});
        if (point == last)
            return profile;
    }
}

template <class Iterator>
Side SummitSearch::SideOf(Iterator apex, Iterator lowest, double ground) const
{
    const auto below = [&](double share) {
        const double level = std::lerp(ground, apex->Level, share);
        return std::find_if(apex, lowest, [&](const Sample& sample) { return sample.Level <= level; });
    };
    const auto isLow = [&](const Sample& sample) { return signal[sample.Point] <= settings.MaxBaseline; };
    const Iterator half = below(0.5);
    const int halfWidth = std::max(std::abs(half->Point - apex->Point), 1);
    const Iterator foot =
        isLow(*lowest) ? std::find_if(below(rules::FootHeight), lowest, isLow) : below(rules::FootHeight);
    return {.Foot = foot->Point,
            .HalfWidth = halfWidth,
            .RunOut = OffItsFlank(half, foot, halfWidth, apex->Level - ground)->Point};
}

/// A peak on a hump of the baseline rises from the lowest point of its stretch, where a sensitive detector saw the hump
/// begin to rise, and a tenth of its height above that can lie far out on the hump. Its own flank has run out where
/// it stops flattening, in steps of half its half width, once a step comes down less than a small share of the height
/// (as the flank walk judges it) and the next comes down by more than the noise and by more than a tail would: the
/// descent beyond is the hump's, and the walk down the flank sets out from there. The foot itself stays, as the bound
/// of the neighbours' walks.
template <class Iterator>
Iterator SummitSearch::OffItsFlank(const Iterator& half, const Iterator& foot, int halfWidth, double height) const
{
    // A flank whose run-out lies within the noise, or steps of a sample or two, show only the noise stop flattening.
    const double scatter = FlankWalk::StepScatter * std::numbers::sqrt2 * noise;
    if (half == foot || FlankWalk::FlankDescent * height <= scatter || halfWidth / 2 < LeastFlankStep)
        return foot;
    const int stride = std::max(std::abs(std::next(half)->Point - half->Point), 1);
    const std::ptrdiff_t step = std::max(halfWidth / 2 / stride, 1);
    for (Iterator at = half; std::distance(at, foot) >= 2 * step; at += step) {
        const Iterator next = at + step;
        const double descent = at->Level - next->Level;
        const double then = next->Level - (next + step)->Level;
        if (descent < FlankWalk::FlankDescent * height && then > FlankWalk::TailDecay * descent && then > scatter)
            return next;
    }
    return foot;
}

/// The smoothing over bunches that finds summits in noise can lean the top of a small peak towards a taller neighbour,
/// as far as to the end of its stretch, so that the profile shows no top of its own. The apex is then the highest point
/// of the signal smoothed by the filter alone, within twice that smoothing of the end, where it is a top itself.
int SummitSearch::TopOf(const Stretch& stretch, int apex) const
{
    const int reach = settings.FilterFactor / 2;
    const int first = std::max(apex - 2 * smoothing, stretch.First);
    const int last = std::min(apex + 2 * smoothing, stretch.Last);
    if (bunch == 1 || (apex != stretch.First && apex != stretch.Last) || last - first < 2)
        return apex;
    // A sliding sum of the filter's width.
    double sum = 0;
    for (int point = first - reach; point <= first + reach; ++point)
        sum += signal[std::clamp(point, 0, lastPoint)];
    int top = first;
    double highest = sum;
    for (int point = first + 1; point <= last; ++point) {
        sum += signal[std::min(point + reach, lastPoint)] - signal[std::max(point - reach - 1, 0)];
        if (sum > highest) {
            highest = sum;
            top = point;
        }
    }
    return top > first && top < last ? top : apex;
}

/// How far the signal, smoothed by the filter alone, falls from the top to the end of the stretch: into the valley that
/// ends it, where the smoothing over bunches leaned the top as far as that end.
double SummitSearch::FallFromTop(const Stretch& stretch, int top) const
{
    const int width = settings.FilterFactor;
    double bottom = HUGE_VAL;
    for (int point = top; point <= stretch.Last; ++point)
        bottom = std::min(bottom, MeanAround(signal, point, width));
    return MeanAround(signal, top, width) - bottom;
}

/// Where a front comes to rest on its way down from the apex: at its lowest point, unless it rests on the way, within
/// `least` and for at least as long as it took to come down, and then falls on into a dip, as at a solvent front, whose
/// floor the signal before fell into from as high. The peak rises from where it rested: the detector's rise out of the
/// dip may have started its stretch, but the dip's floor is no level the peak rose from. A pause of a sample or two of
/// the profile is no rest, nor one on the way up a fronting peak, which no dip lies before.
template <class Iterator>
Iterator SummitSearch::RestOf(const Stretch& stretch, const Iterator& apex, const Iterator& end, const Iterator& lowest,
                              double least) const
{
    const auto apart = [](const Iterator& a, const Iterator& b) { return std::abs(a->Point - b->Point); };
    Iterator low = apex;
    // Where the front came down to the level it rests at.
    Iterator reached = apex;
    for (Iterator sample = apex; sample != end; ++sample) {
        if (sample->Level < reached->Level - least) {
            const bool rested =
                reached != apex && sample - reached > 2 && apart(reached, sample) >= apart(apex, reached);
            // The signal fell into the dip about as fast as it climbed out.
            if (rested && ClimbsOutOf(stretch, lowest->Point, 2 * apart(sample, lowest), low->Level - least))
                return low;
            reached = sample;
        }
        if (sample->Level < low->Level)
            low = sample;
    }
    return low;
}

/// Whether the signal before `floor` stands at `level` or higher within `reach` points: the floor is that of a dip.
bool SummitSearch::ClimbsOutOf(const Stretch& stretch, int floor, int reach, double level) const
{
    const double drift = DriftOf(stretch.First, stretch.Last);
    for (int point = floor - 1; point >= std::max(floor - reach, 0); --point) {
        if (MeanAround(signal, point, smoothing) - drift * (point - stretch.First) >= level)
            return true;
    }
    return false;
}

std::optional<Summit> SummitSearch::Describe(const Stretch& stretch) const
{
    const Profile profile = ProfileOf(stretch.First, stretch.Last);
    const auto lower = [](const Sample& a, const Sample& b) { return a.Level < b.Level; };
    const auto apex = std::max_element(profile.begin(), profile.end(), lower);
    const int top = TopOf(stretch, apex->Point);
    const auto apexBackwards = std::make_reverse_iterator(apex + 1);
    const auto lowest = std::min_element(apexBackwards, profile.rend(), lower);
    const auto tail = std::min_element(apex, profile.end(), lower);
    const double least = std::max(LeastHeightInNoise * noise, LeastHeightInDigits * background.Resolution());
    const auto front = RestOf(stretch, apexBackwards, profile.rend(), lowest,
                              std::max(least, RestScatter * (apex->Level - lowest->Level)));

    const double rise = apex->Level - front->Level;
    // Where the smoothing leaned the top as far as the end of the stretch, the profile sees no fall there.
    const double fall =
        top != apex->Point ? std::max(apex->Level - tail->Level, FallFromTop(stretch, top)) : apex->Level - tail->Level;
    const bool isStep = fall < LeastFall * rise && !stretch.EndsInValley;
    if (isStep || std::max(rise, fall) <= least || fall <= 0)
        return std::nullopt;

    // A rise can begin at the bottom of a dip. The peak itself begins no lower than it ends.
    const double frontGround = stretch.EndsInValley ? front->Level : std::max(front->Level, tail->Level);
    return Summit{top, MeanAround(signal, top, smoothing), std::max(rise, fall),
                  SideOf(apexBackwards, front, frontGround), SideOf(apex, tail, tail->Level)};
}

/// Bunching may smooth the valley between two narrow peaks away. Where the finest smoothing saw both clear of the
/// noise, the stretch is parted at the lowest point between their apices, at the filter's own smoothing.
std::vector<Stretch> SummitSearch::Parted(const std::vector<Stretch>& stretches, const std::vector<int>& apart) const
{
    std::vector<Stretch> parted;
    auto apex = apart.begin();
    for (Stretch stretch : stretches) {
        apex = std::lower_bound(apex, apart.end(), stretch.First);
        for (; apex != apart.end() && std::next(apex) != apart.end() && *std::next(apex) <= stretch.Last; ++apex) {
            int valley = *apex;
            double lowest = HUGE_VAL;
            for (int point = *apex; point <= *std::next(apex); ++point) {
                const double level = MeanAround(signal, point, settings.FilterFactor);
                if (level < lowest) {
                    lowest = level;
                    valley = point;
                }
            }
            parted.push_back({stretch.First, valley, true});
            stretch.First = valley;
        }
        parted.push_back(stretch);
    }
    return parted;
}

Summits SummitSearch::Run(const std::vector<int>& apart) const
{
    Summits summits{.Smoothing = smoothing};
    std::vector<Stretch> stretches = Parted(Detect(), apart);
    for (std::size_t n = 0; n < stretches.size(); ++n) {
        Stretch& stretch = stretches[n];
        std::optional<Summit> summit = Describe(stretch);
        const int limit = n + 1 < stretches.size() ? stretches[n + 1].First : lastPoint;
        if (!summit && stretch.Last < limit) {
            // The detector may have lost patience with a broad or flat top.
            stretch.Last =
                stretch.First + std::min((stretch.Last - stretch.First) * LengthsToFall, limit - stretch.First);
            summit = Describe(stretch);
        }
        if (summit)
            summits.Found.push_back(*summit);
    }
    return summits;
}

/// Adds the summits of a coarser search that are at least as broad as its smoothing, where no summit found so far lies
/// within their width at half height: one there is the same peak, or one of the peaks that the smoothing merged.
/// Both are in order, and so is the result: the two are merged in one pass.
void AddBroad(std::vector<Summit>& found, const std::vector<Summit>& coarse, int smoothing)
{
    std::vector<Summit> merged;
    merged.reserve(found.size());
    auto next = found.begin();
    for (Summit broad : coarse) {
        // Those before it so far, found or added.
        for (; next != found.end() && next->Apex < broad.Apex; ++next)
            merged.push_back(*next);
        // One added before at the same apex comes first among those at or after it.
        const bool atAdded = !merged.empty() && merged.back().Apex >= broad.Apex;
        Summit* last = merged.empty() || atAdded ? nullptr : &merged.back();
        const bool alone = !atAdded && (next == found.end() || next->Apex > broad.Apex + broad.Tail.HalfWidth) &&
                           (!last || last->Apex < broad.Apex - broad.Front.HalfWidth);
        if (broad.Front.HalfWidth + broad.Tail.HalfWidth < smoothing || !alone)
            continue;
        // A tail that the finer search followed through the broad peak ends where that peak begins.
        if (last) {
            broad.Front.Foot = std::max(broad.Front.Foot, last->Apex + 1);
            last->Tail.Foot = std::min(last->Tail.Foot, broad.Front.Foot);
        }
        if (next != found.end()) {
            broad.Tail.Foot = std::min(broad.Tail.Foot, next->Apex - 1);
            next->Front.Foot = std::max(next->Front.Foot, broad.Tail.Foot);
        }
        merged.push_back(broad);
    }
    merged.insert(merged.end(), next, found.end());
    found = std::move(merged);
}

} // namespace

Summits FindSummits(Signal signal, double secondsPerPoint, const Background& background,
                    const DetectionSettings& settings)
{
    const auto searchWith = [&](int bunch) {
        return SummitSearch(signal, secondsPerPoint, background, settings, bunch);
    };
    const SummitSearch plain = searchWith(1);
    Summits summits = plain.Run();

    const double longest =
        std::min(LongestSmoothingSeconds / secondsPerPoint, static_cast<double>(signal.size()) / 16.0);
    double widest = longest;
    // Of the narrowest clear summit at half height; none is 0.
    int narrowest = 0;
    std::vector<int> clear;
    for (const Summit& summit : summits.Found) {
        if (plain.IsClear(summit)) {
            const int width = summit.Front.HalfWidth + summit.Tail.HalfWidth;
            widest = std::min<double>(widest, width);
            narrowest = narrowest == 0 ? width : std::min(narrowest, width);
            clear.push_back(summit.Apex);
        }
    }
    int bunch = 1;
    while (2 * bunch * std::max(settings.FilterFactor, 2) <= widest && searchWith(bunch).IsLimitedByNoise())
        bunch *= 2;
    if (bunch > 1)
        summits = searchWith(bunch).Run(clear);

    // A peak far broader than the narrowest one may stand out of the noise only on more smoothing than that one
    // allows. Wider bunches find it where the finer search found nothing, as long as it is broader than their
    // smoothing and clear of the noise: a wandering baseline makes humps that smoothing shows as well. Where the
    // sensitivity holds it back and not the noise, it is found where it is far broader than the narrowest clear peak
    // and stands clear of the noise between two rests of the signal.
    for (bunch *= 2; bunch * std::max(settings.FilterFactor, 2) <= longest; bunch *= 2) {
        const SummitSearch coarse = searchWith(bunch);
        const bool limitedByNoise = coarse.IsLimitedByNoise();
        const std::optional<SummitSearch> gentle =
            limitedByNoise ? std::nullopt
                           : coarse.ForGentleSummits(2 * bunch * std::max(settings.FilterFactor, 2) > longest);
        if (!limitedByNoise && !gentle)
            continue;
        const SummitSearch& search = limitedByNoise ? coarse : *gentle;
        std::vector<Summit> broad = search.Run().Found;
        std::erase_if(broad, [&](const Summit& summit) {
            // On both sides, so that no stretch that starts on the flank of another peak counts.
            const bool gentleForItsWidth =
                2 * std::min(summit.Front.HalfWidth, summit.Tail.HalfWidth) >= BroaderThanNarrowest * narrowest &&
                search.StandsBetweenRests(summit);
            return !(limitedByNoise && search.IsClear(summit)) && !gentleForItsWidth;
        });
        AddBroad(summits.Found, broad, bunch * settings.FilterFactor);
    }
    return summits;
}

} // namespace dv::katro
