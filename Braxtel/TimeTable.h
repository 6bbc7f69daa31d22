#pragma once

#include <array>

namespace dv::braxtel {

/// The solvents A, B and C in %; D is the rest.
using Shares = std::array<double, 3>;

struct AdapterTimeRow {
    enum class Kind { Nothing, Composition, Flow, PressureLimit };

    /// Seconds of program time.
    double Time = 0;
    Kind Sets = Kind::Nothing;
    /// The flow or the pressure limit.
    double Value = 0;
    Shares Composition{};
    /// Per second, towards the next composition row.
    Shares Slopes{};
};

/// The rows of the time program. One cursor serves the download and the run, as in the interface the adapter stands
/// in for. Until the first Clear all rows are at time 0 and set nothing.
class TimeTable {
public:
    static constexpr int FirstRow = 1;
    static constexpr int LastRow = 49;

    void Clear();
    bool IsEmpty() const { return empty; }
    bool IsFull() const { return full; }

    /// Refuses a time that is too large or before the previous row's, and any row beyond the last.
    bool OpenRow(double time);
    bool IsRowOpen() const { return rowOpen; }
    /// Each of these ends the open row.
    void FillComposition(const Shares& composition);
    void FillValue(AdapterTimeRow::Kind kind, double value);
    void AbandonRow() { rowOpen = false; }

    /// Null where the program has no row.
    const AdapterTimeRow* Row(int index) const;
    const AdapterTimeRow* NextRow() const { return Row(cursor); }
    void Advance() { MoveTo(cursor + 1); }
    /// Before FirstRow no row is to come. A row that was left open stays without content.
    void MoveTo(int index);

private:
    std::array<AdapterTimeRow, LastRow + 1> rows{};
    int cursor = 0;
    int lastCompositionRow = 0;
    bool empty = true;
    bool full = false;
    bool rowOpen = false;
};

} // namespace dv::braxtel
