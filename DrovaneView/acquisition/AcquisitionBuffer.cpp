#include "acquisition/AcquisitionBuffer.h"

namespace dv::acquisition {

void AcquisitionBuffer::Append(float point)
{
    Newest = point;
    if (Recording) {
        Recording->Append(point);
        Trace.Append(point);
        return;
    }
    if (BlockPoints == SweepPoints)
        BlockPoints = 0;
    Points[BlockPoints++] = point;
}

void AcquisitionBuffer::Realign(int count, float point)
{
    if (!Recording)
        return;
    Newest = point;
    Recording->Realign(count, point);
    Trace.Clear();
    for (int added = 0; added < count; ++added)
        Trace.Append(point);
}

void AcquisitionBuffer::ClearSweep()
{
    Points = {};
    BlockPoints = 0;
}

} // namespace dv::acquisition
