#pragma once

#include <utility>

namespace dv::run {

/// Ends whenever the run takes a new course: at a stop, a reset and a start. An event can do all three in the middle
/// of a tick, and the operator while a question is open, so what was begun earlier asks here before it goes on.
class RunEpoch {
public:
    class Mark {
    public:
        explicit Mark(const RunEpoch& epoch) : epoch(&epoch), number(epoch.number) {}
        bool Holds() const { return epoch->number == number; }

    private:
        const RunEpoch* epoch;
        unsigned number;
    };

    void End() { ++number; }
    Mark Now() const { return Mark(*this); }

    /// A continuation that does nothing once the present epoch has ended.
    auto Guard(auto then) const
    {
        return [mark = Now(), then = std::move(then)](auto&&... arguments) {
            if (mark.Holds())
                then(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    unsigned number = 0;
};

} // namespace dv::run
