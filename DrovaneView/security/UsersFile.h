#pragma once

#include "security/Accounts.h"

#include <deque>

namespace dv::security {

/// Beside the users file, for what it could not take.
inline constexpr std::string_view UnsavedSuffix = ".unsaved";

/// 328 bytes.
struct AuditEntry {
    formats::FixedText<MaxNameLength> UserName;
    Date Time;
    formats::FixedText<256> Text;

    static void Fields(auto& self, auto& io) { io(self.UserName, self.Time, self.Text); }
};

/// Beside the users file, taken by every change to it: every program of the folder shares the file.
inline constexpr std::string_view LockSuffix = ".lock";

/// The users and the audit trail, in memory and in their file. docs/users-file.md has the layout.
///
/// Every program of the folder may change the file. Each change takes the lock beside it, reads what the file holds
/// now, adds this program's entries and change to that and writes it back, so nothing that another program wrote is
/// lost; what is in memory then follows the file.
class UsersFile {
public:
    struct Loaded {
        /// A power cut tore the last entry, and it has been dropped.
        bool TornEntryDropped = false;
        /// What the file could not take had been kept beside it, and is in memory again.
        bool UnsavedTakenBack = false;
        /// What was wrong with a file beside that could not be read whole; empty while there was none.
        std::string DamageBeside;
        /// The name under which that file has been set aside.
        std::string BesideSetAsideAs;
    };
    /// What becomes of a change in memory when it cannot be written. One that is kept goes out with the next write.
    enum class OnFailure { Keep, Undo };

    explicit UsersFile(formats::Path path);

    /// A missing file is an empty one. After a failure there are no users, and nothing is ever written. A file
    /// beside it that continues its trail is taken instead; one that neither continues it nor is held by it is a
    /// failure. One that cannot be read whole is set aside, or is a failure where it cannot be.
    Result<Loaded> Load();
    bool IsLoaded() const { return loaded; }

    const Accounts& Users() const { return accounts; }
    int EntryCount() const { return static_cast<int>(trail.size()); }
    /// From 0, oldest first.
    const AuditEntry& Entry(int index) const { return trail[index].Entry; }

    /// On disk when it returns. While no other program has written since, at a cost that does not depend on the length
    /// of the trail.
    Status Append(const AuditEntry& entry);
    /// Stores changed users together with the entry that tells of it: the file gets both or neither. `changed` is
    /// `Users` with this program's change: only the users that it adds, removes or changes are taken from it, and
    /// the rest as the file has them now.
    Status Commit(const Accounts& changed, const AuditEntry& entry, OnFailure onFailure);
    /// Writes the whole file anew, which also seals the entries appended since the last time.
    Status Save(Date now);
    /// Takes in what other programs have written since the last change, without writing.
    Status Refresh();
    /// Whether what the file has not taken is kept whole beside it, with `UnsavedSuffix` added to its name. That is
    /// tried after each failure, and is undone by the next write that succeeds.
    bool KeptBeside() const { return keptBeside; }

private:
    using Checksum = std::array<unsigned char, 32>;

    struct ChainedEntry {
        AuditEntry Entry;
        /// Of this entry and all before it.
        Checksum Link{};

        static void Fields(auto& self, auto& io) { io(self.Entry, self.Link); }
    };

    enum class Ending { Whole, TornEntryDropped };
    enum class Writing { Whole, AppendWhereInStep };
    struct Shared;
    struct Taken;

    /// Into an empty one; a missing file leaves it empty.
    Result<Ending> Read(const formats::Path& from);
    Result<Ending> Decode(std::string_view bytes);
    /// What the file and the file beside it hold together, as a load takes it. Under the lock.
    Result<Shared> ReadShared() const;
    /// Whether the file on disk is the one that was last read or written here.
    bool IsInStep() const;
    /// Under the lock: what is on disk now, with the entries and changes of this program that wait for a write.
    Result<Taken> TakeIn() const;
    /// Under the lock: what is on disk with this program's entries that it lacks, and with `changed`, is written.
    Status Store(const Accounts* changed, Date now, OnFailure onFailure, Writing writing);
    std::string Encode(Date now) const;
    Checksum LinkAfter(std::size_t entryCount) const;
    Checksum NextLink(std::string_view entryBytes) const;
    void Chain(const AuditEntry& entry);

    formats::Path path;
    formats::Path unsavedPath;
    formats::Path lockPath;
    /// In force here: as the file has them, with the changes that wait for a write.
    Accounts accounts;
    /// As the file had them when it was last read or written here.
    Accounts sharedAccounts;
    std::deque<ChainedEntry> trail;
    bool loaded = false;
    /// The entries before this one are in the file, or in the file beside it; the rest wait for the next write.
    std::size_t firstUnshared = 0;
    /// The file's length and its bytes before the trail, while it holds exactly the entries before `firstUnshared`.
    std::optional<std::uintmax_t> lengthInStep;
    std::string usersPart;
    /// Of the file on disk.
    std::size_t sealedCount = 0;
    bool keptBeside = false;
};

} // namespace dv::security
