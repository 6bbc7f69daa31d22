#include "Braxtel/TimeTable.h"

namespace dv::braxtel {
namespace {

constexpr double NoTime = -1;
constexpr double LatestTime = 1'000'000;

} // namespace

void TimeTable::Clear()
{
    *this = {};
    rows.fill({.Time = NoTime});
}

bool TimeTable::OpenRow(double time)
{
    rowOpen = !full && cursor < LastRow && time <= LatestTime && time >= rows[cursor].Time;
    if (!rowOpen)
        return false;
    rows[++cursor].Time = time;
    empty = false;
    full = cursor == LastRow;
    return true;
}

void TimeTable::FillComposition(const Shares& composition)
{
    AdapterTimeRow& row = rows[cursor];
    row.Sets = AdapterTimeRow::Kind::Composition;
    row.Composition = composition;
    row.Slopes = {};
    if (lastCompositionRow >= FirstRow && lastCompositionRow < cursor) {
        AdapterTimeRow& previous = rows[lastCompositionRow];
        const double seconds = row.Time - previous.Time;
        for (std::size_t i = 0; i < composition.size(); ++i)
            previous.Slopes[i] = seconds > 0 ? (composition[i] - previous.Composition[i]) / seconds : 0;
    }
    lastCompositionRow = cursor;
    rowOpen = false;
}

void TimeTable::FillValue(AdapterTimeRow::Kind kind, double value)
{
    rows[cursor].Sets = kind;
    rows[cursor].Value = value;
    rowOpen = false;
}

const AdapterTimeRow* TimeTable::Row(int index) const
{
    return index >= FirstRow && index <= LastRow && rows[index].Time != NoTime ? &rows[index] : nullptr;
}

void TimeTable::MoveTo(int index)
{
    cursor = index;
    rowOpen = false;
}

} // namespace dv::braxtel
