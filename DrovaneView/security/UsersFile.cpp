#include "security/UsersFile.h"

#include "formats/Bytes.h"
#include "formats/FileLock.h"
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
/// At most this many entries are appended after those that the head seals; the next is written with the whole file.
/// So a file's head says how much of it can count before its trail is read: 36 MB beyond the sealed entries.
constexpr std::size_t MaxUnsealedEntries = 100'000;

/// A change waits this long for another program of the folder to finish its own; a write of the users file takes
/// milliseconds. After that it counts as a failed write: its entries wait in memory for the next one.
constexpr std::chrono::milliseconds LockPatience{1000};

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

bool AreSame(const UserRecord& one, const UserRecord& other)
{
    ByteWriter first, second;
    WriteUser(first, one);
    WriteUser(second, other);
    return first.Bytes() == second.Bytes();
}

/// `theirs`, as the file has the users now, with what this program has done to `base` to make `mine`: the users that
/// it has added, removed or changed, and the service password when it has changed it. A user that another program has
/// removed stays removed; one that both have added under one name is refused.
Result<Accounts> Merged(const Accounts& base, const Accounts& mine, Accounts theirs)
{
    if (!(mine.ServicePassword == base.ServicePassword))
        theirs.ServicePassword = mine.ServicePassword;
    std::vector<UserRecord>& table = theirs.UserTable;
    for (const UserRecord& before : base.UserTable) {
        const UserRecord* now = mine.Find(before.Name);
        UserRecord* there = theirs.Find(before.Name);
        if (!now && there)
            table.erase(table.begin() + (there - table.data()));
        else if (now && there && !AreSame(*now, before))
            *there = *now;
    }
    for (const UserRecord& added : mine.UserTable) {
        if (base.Find(added.Name))
            continue;
        if (const UserRecord* there = theirs.Find(added.Name); there && !AreSame(*there, added))
            return Failure{"The user name " + added.Name.toStdString() + " is already in use."};
        if (!theirs.Find(added.Name))
            table.push_back(added);
    }
    if (std::ssize(table) > MaxUsers)
        return Failure{"There can be no more than " + std::to_string(MaxUsers) + " users."};
    return theirs;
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

struct UsersFile::Shared {
    UsersFile File;
    Loaded Notes;
};

struct UsersFile::Taken {
    UsersFile Now;
    /// Why the file itself cannot be read, and so must not be written either.
    std::optional<Failure> FileUnreadable;
};

UsersFile::UsersFile(formats::Path path)
    : path(std::move(path)), unsavedPath(this->path.native() + std::string(UnsavedSuffix)),
      lockPath(this->path.native() + std::string(LockSuffix))
{}

Result<UsersFile::Loaded> UsersFile::Load()
{
    *this = UsersFile(formats::ResolvePath(path));
    const Result<formats::FileLock> lock = formats::FileLock::Take(lockPath, LockPatience);
    // Where nothing has the lock's name, the folder cannot take it, and what it holds can still be read.
    if (std::error_code error; !lock && symlink_status(lockPath, error).type() != std::filesystem::file_type::not_found)
        return lock.Error();
    Result<Shared> shared = ReadShared();
    if (!shared)
        return shared.Error();
    *this = std::move(shared->File);
    return shared->Notes;
}

Result<UsersFile::Shared> UsersFile::ReadShared() const
{
    Shared shared{UsersFile(path), {}};
    UsersFile& read = shared.File;
    Loaded& outcome = shared.Notes;
    const Result<Ending> ending = read.Read(path);
    if (!ending)
        return ending.Error();
    UsersFile unsaved(path);
    const auto besideFailure = [&](const std::string& description) {
        return Failure{unsavedPath.filename().string() + ": " + description};
    };
    outcome.TornEntryDropped = *ending == Ending::TornEntryDropped;
    // Only a regular file under that name can be one that a program has kept there. Anything else, a link too, is
    // never read through; it is removed below, or replaced when the next file beside is written.
    std::error_code error;
    const bool besideIsFile = symlink_status(unsavedPath, error).type() == std::filesystem::file_type::regular;
    const Result<Ending> kept = besideIsFile ? unsaved.Read(unsavedPath) : Result<Ending>(Ending::Whole);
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
    read.sharedAccounts = read.accounts;
    read.firstUnshared = read.trail.size();
    read.loaded = true;
    return shared;
}

Result<UsersFile::Ending> UsersFile::Read(const formats::Path& from)
{
    if (std::error_code error; symlink_status(from, error).type() == std::filesystem::file_type::not_found)
        return Ending::Whole;
    // The users and their checksum are looked at before the trail is read, and the head says how long it can be.
    const Result<std::string> bytes = formats::ReadFile(
        from, LargestFile, LongestUsersPart(),
        [](std::string_view head, std::uintmax_t size) -> Result<std::uintmax_t> {
            const Result<UsersPart> users = DecodeUsers(head);
            if (!users)
                return users.Error();
            const std::uintmax_t entries = std::uintmax_t{users->Header.SealedCount} + MaxUnsealedEntries;
            if (size > users->End + entries * ChainedEntrySize)
                return Failure{"Checksum error: the audit trail is longer than the head of the file allows"};
            return size;
        });
    if (!bytes)
        return bytes.Error();
    const Result<Ending> ending = Decode(*bytes);
    if (ending && *ending == Ending::Whole) {
        lengthInStep = bytes->size();
        usersPart = bytes->substr(0, bytes->size() - trail.size() * ChainedEntrySize);
    }
    return ending;
}

Result<UsersFile::Ending> UsersFile::Decode(std::string_view bytes)
{
    Result<UsersPart> users = DecodeUsers(bytes);
    if (!users)
        return users.Error();
    accounts = std::move(users->Users);
    const FileHeader& header = users->Header;
    sealedCount = header.SealedCount;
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

bool UsersFile::IsInStep() const
{
    std::error_code error;
    if (!lengthInStep || keptBeside ||
        symlink_status(unsavedPath, error).type() != std::filesystem::file_type::not_found)
        return false;
    Result<formats::PartlyReadFile> file = formats::PartlyReadFile::Open(path, LargestFile);
    const std::size_t linkLength = firstUnshared == 0 ? 0 : sizeof(Checksum);
    if (!file || file->Bytes().size() != *lengthInStep || *lengthInStep < usersPart.size() + linkLength)
        return false;
    // The users part holds the sealed count, and a whole write seals every entry: together with the link of the last
    // entry and the length, it tells whether anybody has written since.
    const std::size_t linkAt = *lengthInStep - linkLength;
    if (!file->Read(0, usersPart.size()) || !file->Read(linkAt, linkLength))
        return false;
    const Checksum link = LinkAfter(firstUnshared);
    const std::string_view bytes = file->Bytes();
    return bytes.substr(0, usersPart.size()) == usersPart &&
           bytes.substr(linkAt, linkLength) == std::string_view(reinterpret_cast<const char*>(link.data()), linkLength);
}

Result<UsersFile::Taken> UsersFile::TakeIn() const
{
    std::error_code error;
    const bool missing = symlink_status(path, error).type() == std::filesystem::file_type::not_found;
    Result<Shared> read = ReadShared();
    Taken taken{.Now = UsersFile(path)};
    UsersFile& now = taken.Now;
    if (read && (!missing || read->File.keptBeside)) {
        now = std::move(read->File);
    } else {
        // There is no file to go by: one that has gone is made anew from what this program holds, and where it cannot
        // be read, that is kept beside it, never written over it. A file beside that is there already, and that this
        // program cannot read on its own, is not written over either.
        if (!read)
            taken.FileUnreadable = read.Error();
        if (symlink_status(unsavedPath, error).type() != std::filesystem::file_type::not_found) {
            if (!read)
                return read.Error();
            const Result<Ending> beside = now.Read(unsavedPath);
            if (!beside || *beside != Ending::Whole)
                return beside ? Failure{unsavedPath.filename().string() + ": the last audit trail entry is incomplete"}
                              : beside.Error();
            now.keptBeside = true;
        } else {
            now = *this;
            now.trail.resize(firstUnshared);
            now.accounts = now.sharedAccounts;
            now.keptBeside = false;
        }
        now.lengthInStep.reset();
        now.sharedAccounts = now.accounts;
        now.firstUnshared = now.trail.size();
        now.loaded = true;
    }
    if (now.trail.size() < firstUnshared || now.LinkAfter(firstUnshared) != LinkAfter(firstUnshared))
        return Failure{path.filename().string() + " no longer holds audit trail entries that this program has read: "
                                                  "it has been replaced from outside"};
    for (std::size_t index = firstUnshared; index < trail.size(); ++index)
        now.Chain(trail[index].Entry);
    Result<Accounts> waiting = Merged(sharedAccounts, accounts, now.accounts);
    if (!waiting)
        return waiting.Error();
    now.accounts = *std::move(waiting);
    return taken;
}

Status UsersFile::Append(const AuditEntry& entry)
{
    if (!loaded)
        return NotLoaded;
    Chain(entry);
    return Store(nullptr, entry.Time, OnFailure::Keep, Writing::AppendWhereInStep);
}

Status UsersFile::Commit(const Accounts& changed, const AuditEntry& entry, OnFailure onFailure)
{
    if (!loaded)
        return NotLoaded;
    Chain(entry);
    return Store(&changed, entry.Time, onFailure, Writing::Whole);
}

Status UsersFile::Save(Date now)
{
    if (!loaded)
        return NotLoaded;
    return Store(nullptr, now, OnFailure::Keep, Writing::Whole);
}

Status UsersFile::Refresh()
{
    if (!loaded)
        return NotLoaded;
    const Result<formats::FileLock> lock = formats::FileLock::Take(lockPath, LockPatience);
    if (!lock)
        return lock.Error();
    if (IsInStep())
        return {};
    Result<Taken> taken = TakeIn();
    if (!taken)
        return taken.Error();
    if (const std::optional<Failure>& unreadable = taken->FileUnreadable)
        return *unreadable;
    *this = std::move(taken->Now);
    return {};
}

Status UsersFile::Store(const Accounts* changed, Date now, OnFailure onFailure, Writing writing)
{
    // Until the file has been read again, a change that is kept stays in memory, and one that is undone goes.
    const auto notStored = [&](const Failure& failure) -> Status {
        if (onFailure == OnFailure::Undo)
            trail.pop_back();
        else if (changed)
            accounts = *changed;
        return failure;
    };
    const Result<formats::FileLock> lock = formats::FileLock::Take(lockPath, LockPatience);
    if (!lock)
        return notStored(lock.Error());

    const bool inStep = IsInStep();
    if (writing == Writing::AppendWhereInStep && trail.size() - sealedCount <= MaxUnsealedEntries && inStep &&
        lengthInStep) {
        static_assert(sizeof(ChainedEntry) == ChainedEntrySize && std::is_trivially_copyable_v<ChainedEntry>);
        std::string bytes;
        for (std::size_t index = firstUnshared; index < trail.size(); ++index)
            bytes.append(reinterpret_cast<const char*>(&trail[index]), ChainedEntrySize);
        if (formats::AppendToFile(path, bytes, formats::Durability::OnDisk)) {
            *lengthInStep += bytes.size();
            firstUnshared = trail.size();
            return {};
        }
    }

    // A file that nobody has written since is what is in memory already, and need not be read again.
    std::optional<Taken> taken;
    if (!inStep) {
        Result<Taken> read = TakeIn();
        if (!read)
            return notStored(read.Error());
        taken.emplace(*std::move(read));
    }
    UsersFile& merged = taken ? taken->Now : *this;
    const Accounts waiting = merged.accounts;
    if (changed) {
        Result<Accounts> withChange = Merged(sharedAccounts, *changed, merged.sharedAccounts);
        if (!withChange)
            return notStored(withChange.Error());
        merged.accounts = *std::move(withChange);
    }

    const std::string bytes = merged.Encode(now);
    Status status = taken && taken->FileUnreadable ? Status(*taken->FileUnreadable) : formats::ReplaceFile(path, bytes);
    if (status) {
        std::error_code ignored;
        remove(unsavedPath, ignored);
        merged.keptBeside = false;
        merged.lengthInStep = bytes.size();
        merged.usersPart = bytes.substr(0, bytes.size() - merged.trail.size() * ChainedEntrySize);
        merged.sealedCount = merged.trail.size();
    } else if (onFailure == OnFailure::Undo) {
        merged.trail.pop_back();
        merged.accounts = waiting;
    } else {
        const std::string_view whole = bytes;
        merged.keptBeside = static_cast<bool>(
            formats::WriteFile(formats::Destination::Replace(unsavedPath), std::span(&whole, 1), {}, path));
    }
    if (status || (onFailure == OnFailure::Keep && merged.keptBeside)) {
        merged.sharedAccounts = merged.accounts;
        merged.firstUnshared = merged.trail.size();
    }
    if (taken)
        *this = std::move(taken->Now);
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
