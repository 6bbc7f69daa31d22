#include "Braxtel/FrameScanner.h"

namespace dv::braxtel {
namespace {

constexpr char StartMark = '#';
constexpr char Address = '1';
constexpr char EndMark = '!';
constexpr std::string_view WordEnds = ":=\r\n!";
constexpr std::string_view ValueEnds = ",:!";

} // namespace

void FrameScanner::Receive(std::string_view text)
{
    TextBuffer<Capacity> kept;
    kept.Append(input.View().substr(position));
    if (text.size() > kept.Room())
        kept.CutTo(UnreadFrames().size());
    if (text.size() <= kept.Room())
        kept.Append(text);
    input = kept;
    position = 0;
}

std::string_view FrameScanner::UnreadFrames() const
{
    const std::string_view unread = input.View().substr(position);
    const std::size_t last = unread.rfind(EndMark);
    return last == unread.npos ? std::string_view() : unread.substr(0, last + 1);
}

std::optional<std::string_view> FrameScanner::NextWord()
{
    word.Clear();
    beginsFrame = position == 0 || input.View()[position - 1] == EndMark;
    for (const char c : UnreadFrames()) {
        ++position;
        if (Scan(c))
            return word.View();
        beginsFrame = beginsFrame || c == EndMark;
    }
    return std::nullopt;
}

bool FrameScanner::Scan(char c)
{
    if (c == StartMark) {
        hashSeen = true;
    } else if (hashSeen && c == Address) {
        addressSeen = true;
    } else if (!addressSeen) {
        LeaveFrame();
    } else if (WordEnds.find(c) == WordEnds.npos) {
        word.AppendInUpperCase(c);
    } else {
        bangSeen = c == EndMark;
        return !word.IsEmpty();
    }
    return false;
}

double FrameScanner::ReadFrameValue()
{
    // A command that lacks its values must not take them from the next frame.
    if (bangSeen)
        return 0;
    const std::string_view rest = UnreadFrames();
    const std::size_t length = rest.find_first_of(ValueEnds);
    const std::size_t used = length + (rest[length] == ',' ? 1 : 0);
    position += used;
    bangSeen = rest[used] == EndMark;
    return FieldValue(rest.substr(0, length));
}

} // namespace dv::braxtel
