#pragma once

#include "formats/Files.h"

#include <optional>
#include <string>
#include <vector>

namespace dv::formats {

/// A hand-edited settings file. Sections and keys match without case and the first of two wins; a line that begins
/// with ";" is a comment. Writing changes only the lines that were set.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string_view bytes);

    enum class Missing { IsEmpty, IsFailure };

    /// A file that is there but cannot be read is a failure, and so is a missing one if asked.
    static Result<IniFile> Load(const Path& path, Missing missing = Missing::IsEmpty);
    Status Save(const Path& path) const { return ReplaceFile(path, Bytes()); }
    std::string Bytes() const;

    /// The value without the blanks, and the one pair of quotes, around it.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string Text(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    /// The fallback serves a missing or empty value; any other text that is no number gives 0.
    float Number(std::string_view section, std::string_view key, float fallback = 0) const;
    int Integer(std::string_view section, std::string_view key, int fallback = 0) const;

    void Set(std::string_view section, std::string_view key, std::string_view value);
    /// False for a file that is empty, holds keys outside any section or is in another encoding, such as UTF-16.
    bool HoldsKeys() const;

private:
    struct Place {
        std::optional<std::size_t> KeyLine;
        /// Behind the section's last key.
        std::optional<std::size_t> SectionEnd;
    };

    Place Locate(std::string_view section, std::string_view key) const;
    void Insert(std::size_t index, const std::string& line);

    /// The file's bytes, each line with its own ending.
    std::vector<std::string> lines;
};

} // namespace dv::formats
