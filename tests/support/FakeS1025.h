#pragma once

#include "formats/Numbers.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dv::test {

/// A Sykam S1025 pump at the end of a line: bytes in, bytes out. It needs no Qt and has no clock of its own.
class FakeS1025 {
public:
    enum class Manner {
        Prompt,
        /// Switched off: it neither obeys nor answers.
        Silent,
        /// Obeys, but the answer comes only after LateReads calls of Read.
        Late,
        /// Does not obey, and sends noise without an end mark.
        Garbled,
        /// Does not obey, and answers "?".
        Refusing
    };

    Manner Behaves = Manner::Prompt;
    int LateReads = 10;
    /// Reported instead of 0 (stopped) or 1 (running): 2 over-pressure, 3 under-pressure, 4 failure.
    std::optional<int> AlarmCode;
    /// Reported while it runs.
    double Pressure = 35.2;

    bool Running = false;
    double Flow = 0;
    double PressureLimit = 0;
    /// Every byte it was sent.
    std::string Received;
    /// Every command it was sent, such as "@SETF 1.00!".
    std::vector<std::string> Commands;

    /// Bytes from the host, in pieces of any size.
    void Write(std::string_view bytes)
    {
        Received += bytes;
        for (const char c : bytes) {
            if (c == '@')
                line.clear();
            line += c;
            if (c == '!' && line.starts_with('@'))
                Take(std::exchange(line, {}));
        }
    }

    /// What it has sent since the last call.
    std::string Read()
    {
        ++reads;
        std::string bytes;
        for (; !answers.empty() && answers.front().DueAtRead <= reads; answers.pop_front())
            bytes += answers.front().Bytes;
        return bytes;
    }

    /// The commands without the status queries. Both lists begin anew.
    std::vector<std::string> TakeOrders()
    {
        std::erase(Commands, "@GPST!");
        return std::exchange(Commands, {});
    }

private:
    struct Answer {
        long DueAtRead;
        std::string Bytes;
    };

    void Take(const std::string& command)
    {
        Commands.push_back(command);
        switch (Behaves) {
        case Manner::Prompt: answers.push_back({reads, Obey(command)}); break;
        case Manner::Late: answers.push_back({reads + LateReads + 1, Obey(command)}); break;
        case Manner::Garbled: answers.push_back({reads, std::string(200, '\xFE')}); break;
        case Manner::Refusing: answers.push_back({reads, "@?!"}); break;
        case Manner::Silent: break;
        }
    }

    std::string Obey(std::string_view command)
    {
        const std::string_view word = command.substr(0, command.find(' '));
        const std::string_view values = command.substr(std::min(word.size() + 1, command.size()));
        const double value = formats::ParseDouble(values.substr(0, values.find(' ')));
        if (word == "@GPST!")
            return Status();
        if (word == "@SRUN!" || word == "@STOP!")
            Running = word == "@SRUN!";
        else if (word == "@SETF")
            Flow = value;
        else if (word == "@SPRS")
            PressureLimit = value;
        else
            return "@FRM!";
        return "@OK!";
    }

    std::string Status() const
    {
        return "@" + std::to_string(AlarmCode.value_or(Running)) + " " + formats::FormatInvariant(Flow, "0.00") + " " +
               formats::FormatInvariant(Running ? Pressure : 0.0, "0.0") + "!";
    }

    std::string line;
    std::deque<Answer> answers;
    long reads = 0;
};

} // namespace dv::test
