#pragma once

#include "security/Accounts.h"

#include <deque>

namespace dv::security {

/// 328 bytes.
struct AuditEntry {
    formats::FixedText<MaxNameLength> UserName;
    Date Time;
    formats::FixedText<256> Text;

    static void Fields(auto& self, auto& io) { io(self.UserName, self.Time, self.Text); }
};

/// The users and the audit trail, in memory and in their file. docs/users-file.md has the layout.
class UsersFile {
public:
    enum class Ending { Whole, TornEntryDropped };
    /// What becomes of a change in memory when it cannot be written. One that is kept goes out with the next write.
    enum class OnFailure { Keep, Undo };

    explicit UsersFile(formats::Path path) : path(std::move(path)) {}

    /// A missing file is an empty one. After a failure there are no users, and nothing is ever written.
    Result<Ending> Load();
    bool IsLoaded() const { return loaded; }

    const Accounts& Users() const { return accounts; }
    int EntryCount() const { return static_cast<int>(trail.size()); }
    /// From 0, oldest first.
    const AuditEntry& Entry(int index) const { return trail[index].Entry; }

    /// On disk when it returns, at a cost that does not depend on the length of the trail.
    Status Append(const AuditEntry& entry);
    /// Stores changed users together with the entry that tells of it: the file gets both or neither.
    Status Commit(Accounts changed, const AuditEntry& entry, OnFailure onFailure);
    /// Writes the whole file anew, which also seals the entries appended since the last time.
    Status Save(Date now);

private:
    using Checksum = std::array<unsigned char, 32>;

    struct ChainedEntry {
        AuditEntry Entry;
        /// Of this entry and all before it.
        Checksum Link{};

        static void Fields(auto& self, auto& io) { io(self.Entry, self.Link); }
    };

    Result<Ending> Decode(std::string_view bytes);
    Checksum LinkAfter(std::size_t entryCount) const;
    Checksum NextLink(std::string_view entryBytes) const;
    void Chain(const AuditEntry& entry);

    formats::Path path;
    Accounts accounts;
    std::deque<ChainedEntry> trail;
    bool loaded = false;
    /// The file's length while it holds exactly what is in memory.
    std::optional<std::uintmax_t> lengthInStep;
};

} // namespace dv::security
