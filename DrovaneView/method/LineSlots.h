#pragma once

#include "common/Text.h"
#include "method/Method.h"
#include "method/Signals.h"

/// The two directions of the `Slots` tables in LineParameters.h.
namespace dv::method {

class SlotReader {
public:
    explicit SlotReader(const TimeTableLine& line) : line(line) {}

    void operator()(int slot, float& value) const { value = line.Parameter[slot]; }
    void operator()(int slot, int& value) const { value = RoundToWhole(line.Parameter[slot]); }
    void operator()(int slot, ChannelSet& channels) const { channels = ChannelSet::FromLineMask(line.Parameter[slot]); }
    void operator()(int slot, bool& set) const { set = line.Parameter[slot] == 1; }
    template <class Enum>
    void operator()(int slot, Enum& value) const
    {
        value = static_cast<Enum>(RoundToWhole(line.Parameter[slot]));
    }
    /// A number that is stored counted from 0.
    void FromZero(int slot, int& number) const { number = RoundToWhole(line.Parameter[slot] + 1.0); }
    void InList(int slot, const SignalList& list, int firstCode, Signal& signal) const
    {
        signal = list.At(RoundToWhole(static_cast<double>(line.Parameter[slot]) - firstCode));
    }
    void Text(QString& text) const { text = ToQString(line.Text[1]); }

private:
    const TimeTableLine& line;
};

class SlotWriter {
public:
    explicit SlotWriter(TimeTableLine& line) : line(line) {}

    void operator()(int slot, ChannelSet channels) const { line.Parameter[slot] = channels.LineMask(); }
    void operator()(int slot, auto value) const { line.Parameter[slot] = static_cast<float>(value); }
    void FromZero(int slot, int number) const { line.Parameter[slot] = static_cast<float>(number) - 1; }
    void InList(int slot, const SignalList& list, int firstCode, Signal signal) const
    {
        (*this)(slot, list.IndexOf(signal) + firstCode);
    }
    void Text(const QString& text) const { line.Text[1] = text.toStdString(); }

private:
    TimeTableLine& line;
};

} // namespace dv::method
