#pragma once

#include "formats/Bytes.h"
#include "formats/Result.h"

#include <limits>
#include <vector>

/// Counted lists of records. Reader and writer remember their first failure, so a codec asks once, at its end.
namespace dv::formats {

struct ListLimit {
    /// What is counted, for the error text.
    std::string_view Name;
    int Maximum = std::numeric_limits<std::int16_t>::max();
};

template <class T>
std::size_t EncodedSize()
{
    static const std::size_t size = Encode(T{}).size();
    return size;
}

class ListReader : public ByteReader {
public:
    using ByteReader::ByteReader;

    void Fail(std::string description)
    {
        if (!failure && !RanShort())
            failure = Failure{std::move(description)};
    }

    /// The count if it is allowed and that many records are still there, otherwise 0.
    std::size_t CheckedCount(int count, ListLimit limit, std::size_t recordSize)
    {
        if (count < 0 || count > limit.Maximum)
            Fail("Invalid number of " + std::string(limit.Name));
        else if (static_cast<std::size_t>(count) * recordSize > Remaining())
            Fail(std::string(EndOfFile));
        return failure || RanShort() ? 0 : static_cast<std::size_t>(count);
    }

    template <class T>
    void ReadList(std::vector<T>& list, int count, ListLimit limit)
    {
        list.resize(CheckedCount(count, limit, EncodedSize<T>()));
        for (T& record : list)
            (*this)(record);
    }

    /// A list behind its own 16-bit count.
    template <class T>
    void ReadCountedList(std::vector<T>& list, ListLimit limit)
    {
        ReadList(list, Read<std::int16_t>(), limit);
    }

    Status Outcome() const
    {
        if (failure)
            return *failure;
        return RanShort() ? Status(Failure{std::string(EndOfFile)}) : Status();
    }

    template <class T>
    Result<T> Outcome(T value) const
    {
        const Status status = Outcome();
        return status ? Result<T>(std::move(value)) : Result<T>(status.Error());
    }

    static constexpr std::string_view EndOfFile = "Input past end of file";

private:
    std::optional<Failure> failure;
};

class ListWriter : public ByteWriter {
public:
    void Fail(std::string description)
    {
        if (!failure)
            failure = Failure{std::move(description)};
    }

    /// The list's size as it is stored. A list that no reader would take is a failure.
    std::int16_t CountOf(const auto& list, ListLimit limit)
    {
        if (std::ssize(list) > limit.Maximum)
            Fail("Too many " + std::string(limit.Name));
        return static_cast<std::int16_t>(list.size());
    }

    void WriteList(const auto& list)
    {
        for (const auto& record : list)
            (*this)(record);
    }

    void WriteCountedList(const auto& list, ListLimit limit)
    {
        (*this)(CountOf(list, limit));
        WriteList(list);
    }

    Result<std::string> Outcome() &&
    {
        if (failure)
            return *failure;
        return std::move(*this).Bytes();
    }

private:
    std::optional<Failure> failure;
};

} // namespace dv::formats
