#include "KATRO/peaks/BaselineSearch.h"

#include "KATRO/peaks/Grouping.h"

namespace dv::katro {

std::vector<Baseline> FindBaselines(Signal signal, double secondsPerPoint, const DetectionSettings& settings)
{
    if (signal.empty())
        return {};
    const SearchBasis basis(signal, secondsPerPoint, settings.Limited());
    return Grouping(basis).Run();
}

} // namespace dv::katro
