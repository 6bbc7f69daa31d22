#include "acquisition/UserChannel.h"

#include "common/Configuration.h"

#include <cmath>

namespace dv::acquisition {
namespace {

using Operation = UserChannelDefinition::Operation;

/// The source list holds channels 1 to 8, channels 10 to 17 and the pressure.
constexpr int FirstBehindGap = 8, PressurePosition = 16;

struct Source {
    float Point = 0;
    float Factor = 1;
    float Offset = 0;
};

/// 0 for a position that names no channel.
int ChannelAt(int position)
{
    if (!InRange(position, 0, PressurePosition - 1))
        return 0;
    return position + (position < FirstBehindGap ? 1 : 2);
}

int SourceCount(const UserChannelDefinition& definition)
{
    int count = 1;
    while (count < std::ssize(definition.Operations) && definition.Operations[count] > Operation::None)
        ++count;
    return count;
}

/// The factor and the offset follow the operation, so the offset of a subtracted source is added.
float Join(float value, Operation operation, const Source& source)
{
    switch (operation) {
    case Operation::Add: return value + source.Point * source.Factor + source.Offset;
    case Operation::Subtract: return value - source.Point * source.Factor + source.Offset;
    case Operation::Multiply: return value * source.Point * source.Factor + source.Offset;
    case Operation::Divide: return value / source.Point * source.Factor + source.Offset;
    default: return value;
    }
}

float Corrected(float x, const UserChannelDefinition& definition)
{
    const auto& coefficient = definition.Coefficients;
    const float polynomial = coefficient[1] + coefficient[2] * x + coefficient[3] * x * x;
    return x > 0 ? polynomial + coefficient[4] / x : polynomial;
}

UserPoint Checked(float before, float after)
{
    return std::isfinite(after) ? UserPoint{after} : UserPoint{before, Failure{"Overflow"}};
}

} // namespace

UserPoint GetUserDefinedData(const Configuration& config, const Pass& pass, formats::ChannelSet present, float pressure)
{
    const UserChannelDefinition& definition = config.UserChannel;
    if (definition.Sources[1] == PressurePosition)
        return Checked(0, pressure);

    UserPoint point;
    for (int number = 1, count = SourceCount(definition); number <= count; ++number) {
        Source source{pressure};
        if (definition.Sources[number] != PressurePosition) {
            const int channel = ChannelAt(definition.Sources[number]);
            if (!present.Contains(channel))
                return {};
            const ChannelProperties& properties = config.ChannelTable[channel];
            source = {pass.PointValues[channel], properties.Factor, properties.Offset};
        }
        const Operation operation = number == 1 ? Operation::Add : definition.Operations[number - 1];
        if (operation == Operation::Divide && source.Point == 0)
            return {point.Value, Failure{"Division by zero"}};
        point = Checked(point.Value, Join(point.Value, operation, source));
        if (point.Error)
            return point;
    }
    return Checked(point.Value, Corrected(point.Value, definition));
}

} // namespace dv::acquisition
