#include "security/UsersFile.h"

#include "formats/Bytes.h"
#include "formats/Version.h"

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace dv::security {
namespace {

using formats::ByteReader;
using formats::ByteWriter;
using Digest = std::array<unsigned char, 32>;

constexpr std::string_view FileMark = "DVUSERS1";
constexpr std::size_t EntrySize = 328;
constexpr std::size_t ChainedEntrySize = EntrySize + sizeof(Digest);

const Failure NotLoaded{"The users file has not been loaded"};

/// Under a name of its own that was free: "UserAdministration.cfg.unsaved.damaged", then "... .damaged 2".
std::optional<formats::Path> SetAside(const formats::Path& file)
{
    const formats::NamePattern names{[&file](int number) {
        return formats::Path(file.native() + ".damaged" + (number == 1 ? "" : " " + std::to_string(number)));
    }};
    Result<formats::Published> moved = formats::MoveFile(file, formats::Destination::NextFree(names));
    return moved ? std::optional(std::move(moved->Name)) : std::nullopt;
}

/// The trail has no bound of its own. These are twelve million entries: a third of a century at a thousand a day.
constexpr std::uintmax_t LargestFile = std::uintmax_t(4) << 30;

struct FileHeader {
    float Version = 0;
    formats::FixedText<FileMark.size()> Mark;
    Date LastWrite;
    /// The entries that the file had when it was last written whole, and the link of the last of them.
    std::uint32_t SealedCount = 0;
    Digest SealedLink{};
    PasswordHash ServicePassword;
    std::uint16_t UserCount = 0;

    static void Fields(auto& self, auto& io)
    {
        io(self.Version, self.Mark, self.LastWrite, self.SealedCount, self.SealedLink, self.ServicePassword,
           self.UserCount);
    }
};

void UserFields(auto& record, auto& name, auto& rights, auto& io)
{
    io(name, record.Password, rights, record.ValidityDays, record.PasswordSetAt, record.State, record.FailedLogins,
       record.LastLogin);
}

UserRecord ReadUser(ByteReader& in)
{
    UserRecord record;
    formats::FixedText<MaxNameLength> name;
    std::int16_t rights = 0;
    UserFields(record, name, rights, in);
    record.Name = ToQString(name);
    record.Rights = Authorities::fromInt(rights);
    return record;
}

void WriteUser(ByteWriter& out, const UserRecord& record)
{
    const formats::FixedText<MaxNameLength> name = record.Name.toStdString();
    const auto rights = static_cast<std::int16_t>(record.Rights.toInt());
    UserFields(record, name, rights, out);
}

Digest DigestOf(std::string_view bytes, const Digest& before = {})
{
    [[maybe_unused]] static const int fastestCodeChosen = sodium_init();
    crypto_generichash_state state;
    Digest digest;
    crypto_generichash_init(&state, nullptr, 0, digest.size());
    crypto_generichash_update(&state, before.data(), before.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    crypto_generichash_final(&state, digest.data(), digest.size());
    return digest;
}

/// What comes before the trail: the header, and the users under their checksum.
struct UsersPart {
    FileHeader Header;
    Accounts Users;
    /// Where the trail begins.
    std::size_t End = 0;
};

/// No users file has more bytes before its trail than this.
std::size_t LongestUsersPart()
{
    ByteWriter user;
    WriteUser(user, UserRecord());
    return formats::Encode(FileHeader()).size() + MaxUsers * std::move(user).Bytes().size() + sizeof(Digest);
}

Result<UsersPart> DecodeUsers(std::string_view bytes)
{
    ByteReader in(bytes);
    UsersPart part{.Header = in.Read<FileHeader>()};
    if (part.Header.Mark.Text() != FileMark)
        return Failure{"This is not a users file"};
    part.Users.ServicePassword = part.Header.ServicePassword;
    for (int count = 0; count < part.Header.UserCount && !in.RanShort(); ++count)
        part.Users.UserTable.push_back(ReadUser(in));
    const Digest ofUsers = DigestOf(bytes.substr(0, in.Position()));
    if (in.Read<Digest>() != ofUsers || in.RanShort())
        return Failure{"Checksum error in the users"};
    part.End = in.Position();
    return part;
}

} // namespace

UsersFile::UsersFile(formats::Path path)
    : path(std::move(path)), unsavedPath(this->path.native() + std::string(UnsavedSuffix))
{}

Result<UsersFile::Loaded> UsersFile::Load()
{
    *this = UsersFile(formats::ResolvePath(path));
    UsersFile read(path);
    const Result<Ending> ending = read.Read(path);
    if (!ending)
        return ending.Error();
    UsersFile unsaved(path);
    const auto besideFailure = [&](const std::string& description) {
        return Failure{unsavedPath.filename().string() + ": " + description};
    };
    Loaded outcome{.TornEntryDropped = *ending == Ending::TornEntryDropped};
    const Result<Ending> kept = unsaved.Read(unsavedPath);
    if (!kept || *kept == Ending::TornEntryDropped) {
        // A file beside that is not whole cannot be taken back, and the users file, which is, stays in force.
        outcome.DamageBeside = kept ? "the last audit trail entry is incomplete" : kept.Error().Description;
        const std::optional<formats::Path> aside = SetAside(unsavedPath);
        if (!aside)
            return besideFailure(outcome.DamageBeside);
        outcome.BesideSetAsideAs = aside->filename().string();
        unsaved = UsersFile(path);
    }

    const std::size_t inFile = read.trail.size(), beside = unsaved.trail.size();
    if (beside > inFile && unsaved.LinkAfter(inFile) == read.LinkAfter(inFile)) {
        // The file itself is written anew with the next entry.
        read.accounts = std::move(unsaved.accounts);
        read.trail = std::move(unsaved.trail);
        read.lengthInStep.reset();
        read.keptBeside = outcome.UnsavedTakenBack = true;
    } else if (beside <= inFile && read.LinkAfter(beside) == unsaved.LinkAfter(beside)) {
        std::error_code ignored;
        remove(unsavedPath, ignored);
    } else {
        return besideFailure("its audit trail does not continue that of " + path.filename().string());
    }
    *this = std::move(read);
    loaded = true;
    return outcome;
}

Result<UsersFile::Ending> UsersFile::Read(const formats::Path& from)
{
    if (std::error_code error; symlink_status(from, error).type() == std::filesystem::file_type::not_found)
        return Ending::Whole;
    // The users and their checksum are looked at before the trail is read.
    const Result<std::string> bytes =
        formats::ReadFile(from, LargestFile, LongestUsersPart(),
                          [](std::string_view head, std::uintmax_t size) -> Result<std::uintmax_t> {
                              if (const Result<UsersPart> users = DecodeUsers(head); !users)
                                  return users.Error();
                              return size;
                          });
    if (!bytes)
        return bytes.Error();
    const Result<Ending> ending = Decode(*bytes);
    if (ending && *ending == Ending::Whole)
        lengthInStep = bytes->size();
    return ending;
}

Result<UsersFile::Ending> UsersFile::Decode(std::string_view bytes)
{
    Result<UsersPart> users = DecodeUsers(bytes);
    if (!users)
        return users.Error();
    accounts = std::move(users->Users);
    const FileHeader& header = users->Header;
    ByteReader in(bytes.substr(users->End));

    Ending ending = Ending::Whole;
    while (in.Remaining() > 0) {
        const std::string_view stored = in.Take(ChainedEntrySize);
        const auto entry = ByteReader(stored).Read<ChainedEntry>();
        if (stored.size() == ChainedEntrySize && entry.Link == NextLink(stored.substr(0, EntrySize)))
            trail.push_back(entry);
        else if (in.Remaining() == 0 && trail.size() >= header.SealedCount)
            ending = Ending::TornEntryDropped;
        else
            return Failure{"Checksum error in audit trail entry " + std::to_string(trail.size() + 1)};
    }
    if (trail.size() < header.SealedCount || LinkAfter(header.SealedCount) != header.SealedLink)
        return Failure{"Checksum error: entries of the audit trail are missing"};
    return ending;
}

Status UsersFile::Append(const AuditEntry& entry)
{
    if (!loaded)
        return NotLoaded;
    Chain(entry);
    // An entry can only be added to the file that it continues: not to one that is missing, torn or behind.
    if (std::error_code error; !lengthInStep || file_size(path, error) != *lengthInStep)
        return Save(entry.Time);

    if (!formats::AppendToFile(path, formats::Encode(trail.back()), formats::Durability::OnDisk))
        return Save(entry.Time);
    *lengthInStep += ChainedEntrySize;
    return {};
}

Status UsersFile::Commit(Accounts changed, const AuditEntry& entry, OnFailure onFailure)
{
    if (!loaded)
        return NotLoaded;
    Accounts before = std::exchange(accounts, std::move(changed));
    Chain(entry);
    if (onFailure == OnFailure::Keep)
        return Save(entry.Time);
    Status status = Replace(Encode(entry.Time));
    if (!status) {
        accounts = std::move(before);
        trail.pop_back();
    }
    return status;
}

Status UsersFile::Save(Date now)
{
    if (!loaded)
        return NotLoaded;
    const std::string bytes = Encode(now);
    Status status = Replace(bytes);
    const std::string_view whole = bytes;
    if (!status)
        keptBeside = static_cast<bool>(
            formats::WriteFile(formats::Destination::Replace(unsavedPath), std::span(&whole, 1), {}, path));
    return status;
}

std::string UsersFile::Encode(Date now) const
{
    ByteWriter out;
    out(FileHeader{ProgramVersion, FileMark, now, static_cast<std::uint32_t>(trail.size()), LinkAfter(trail.size()),
                   accounts.ServicePassword, static_cast<std::uint16_t>(accounts.UserTable.size())});
    for (const UserRecord& record : accounts.UserTable)
        WriteUser(out, record);
    out(DigestOf(out.Bytes()));

    // A login during a run waits for this, so a long trail is copied as it lies in memory and not field by field.
    static_assert(sizeof(ChainedEntry) == ChainedEntrySize && std::is_trivially_copyable_v<ChainedEntry>);
    std::string bytes = std::move(out).Bytes();
    bytes.reserve(bytes.size() + trail.size() * ChainedEntrySize);
    for (const ChainedEntry& entry : trail)
        bytes.append(reinterpret_cast<const char*>(&entry), ChainedEntrySize);
    return bytes;
}

Status UsersFile::Replace(std::string_view bytes)
{
    Status status = formats::ReplaceFile(path, bytes);
    lengthInStep = status ? std::optional<std::uintmax_t>(bytes.size()) : std::nullopt;
    if (status) {
        keptBeside = false;
        std::error_code ignored;
        remove(unsavedPath, ignored);
    }
    return status;
}

UsersFile::Checksum UsersFile::LinkAfter(std::size_t entryCount) const
{
    return entryCount == 0 ? Checksum{} : trail[entryCount - 1].Link;
}

UsersFile::Checksum UsersFile::NextLink(std::string_view entryBytes) const
{
    return DigestOf(entryBytes, LinkAfter(trail.size()));
}

void UsersFile::Chain(const AuditEntry& entry)
{
    trail.push_back({entry, NextLink(formats::Encode(entry))});
}

} // namespace dv::security
