#pragma once

#include "Braxtel/TextBuffer.h"

#include <optional>

namespace dv::braxtel {

/// Splits the host's frames, "#1" command ["=" values] {":" command ["=" values]} "!", into words and values.
///
/// It is as simple as the scanner of the interface it stands in for: every "1" outside a value is taken for the
/// address, a value that no command reads comes out as a word, and a "!" ends the frame only behind a word or a value.
class FrameScanner {
public:
    /// Text waits until its "!" has come. A text for which the unread frames leave no room is dropped whole.
    void Receive(std::string_view text);

    /// The next command word in upper case, valid until the next call; nothing when all whole frames are read.
    std::optional<std::string_view> NextWord();
    /// The next value of the command whose word came last.
    double ReadFrameValue();
    /// The last word is the first behind a "!".
    bool BeginsFrame() const { return beginsFrame; }
    /// The last word or value ended the frame, which now wants its reply.
    bool EndsFrame() const { return bangSeen; }
    void LeaveFrame() { hashSeen = addressSeen = false; }

private:
    static constexpr std::size_t Capacity = 499;

    std::string_view UnreadFrames() const;
    /// True when the character ends a word.
    bool Scan(char c);

    TextBuffer<Capacity> input;
    std::size_t position = 0;
    TextBuffer<Capacity> word;
    bool hashSeen = false;
    bool addressSeen = false;
    bool bangSeen = false;
    bool beginsFrame = false;
};

} // namespace dv::braxtel
