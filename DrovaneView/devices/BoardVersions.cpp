#include "devices/BoardVersions.h"

#include "common/Text.h"

namespace dv::devices {

BoardVersions BoardVersions::Parse(const QString& text)
{
    const QString versions = TrimNul(text).section('V', 1);
    const QString library = versions.section(' ', 0, 0).section(',', 0, 0);
    const auto part = [&](int index) { return RoundToWhole(ParseNumber(library.section('.', index, index))); };
    const QString firmware = versions.section("Firmware V", 1);
    return {static_cast<float>(part(0) + 0.1 * part(1) + 0.001 * part(2) + 0.000001 * part(3)),
            ParseNumber(firmware.section('.', 0, 0) + '.' + firmware.section('.', 1).rightJustified(2, '0'))};
}

} // namespace dv::devices
